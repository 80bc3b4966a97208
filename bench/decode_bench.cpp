// SPDX-License-Identifier: MIT
// Times the picture decoder on each of the program's five pictures, and runs the whole
// quiz in process (offscreen) to count how often pictures are decoded: the banner that
// thirteen windows show must be decoded once. Prints key=value lines for the runner.
#include "app/Startup.h"
#include "quiz/Chain.h"
#include "quiz/Forms.h"
#include "quiz/Unit1.h"
#include "toolkit/platform/Jpeg.h"
#include "toolkit/platform/Picture.h"
#include "toolkit/windows/Application.h"

#include <QResource>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int repeats = 41;

void timeDecodes()
{
    for (const char* name : {"banner", "clergyman", "graduate", "schoolgirl", "logo"}) {
        const QResource resource(QStringLiteral(":/assets/%1.jpg").arg(QLatin1String(name)));
        const QByteArrayView data(reinterpret_cast<const char*>(resource.data()), resource.size());
        std::vector<double> times;
        QSize size;
        for (int i = 0; i < repeats; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const QImage image = tk::decodeJpeg(data, tk::JpegColours::Full);
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            size = image.size();
        }
        std::sort(times.begin(), times.end());
        std::printf("decode name=%s size=%dx%d median_ms=%.3f min_ms=%.3f max_ms=%.3f\n", name, size.width(),
                    size.height(), times[times.size() / 2], times.front(), times.back());
    }
}

// Draws the window as the screen would, so that its pictures are decoded.
void draw(tk::Form* form)
{
    QCoreApplication::processEvents();
    (void)form->grab();
}

void countDecodesOverWholeRun()
{
    const int before = tk::Picture::decodeCount();
    tk::Application& application = *tk::Application::instance();
    createProgramWindows(application);
    Form1->show();
    draw(Form1);
    int questionsDecodes = 0;
    for (const ChainStep& step : Chain) {
        // By now every question window up to this one has been drawn.
        questionsDecodes = tk::Picture::decodeCount() - before;
        auto* question = static_cast<TForm1*>(*step.window);
        question->RadioButton1->setChecked(true);
        question->BitBtn3->click();
        draw(application.activeForm());
    }
    const bool resultsShown = application.activeForm() == Form15 && Form15->isVisible();
    std::printf("decodes banner_windows=13 after_questions=%d after_results=%d results_shown=%d\n", questionsDecodes,
                tk::Picture::decodeCount() - before, resultsShown ? 1 : 0);
    application.destroyForms();
}

} // namespace

int main()
{
    tk::Application application("decode_bench", "offscreen");
    timeDecodes();
    countDecodesOverWholeRun();
    return 0;
}
