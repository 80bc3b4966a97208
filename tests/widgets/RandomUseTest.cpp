// SPDX-License-Identifier: MIT
#include "RandomUseTest.h"

#include "Expectations.h"
#include "ProgramFixture.h"
#include "WidgetTestMain.h"
#include "app/Unit2.h"
#include "quiz/Score.h"
#include "quiz/SiteAddress.h"
#include "quiz/Unit1.h"
#include "results/Unit15.h"
#include "toolkit/platform/Shell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The model's chain from the tests' table: the question windows, then the results.
int resultsPosition()
{
    // Question windows sit at positions from 0, so the chain's size is the first position after
    // them: with twelve questions, 0 to 11 are questions and 12 is the results.
    return static_cast<int>(expectations::chain().size());
}

// The answer is numbered from 1, like Model::checked. The chain is indexed without a check, so the
// position must be below resultsPosition().
int correctOption(int position)
{
    return expectations::chain()[position].correct;
}

QString windowName(int position)
{
    return position < resultsPosition() ? expectations::chain()[position].name : QStringLiteral("Form15");
}

// Seeds run in sequence, each for a fixed number of events; a program that ends is
// replaced by a new one. TIVERON_RANDOM_SEED=n replays seed n alone.
constexpr std::uint32_t defaultSeeds[] = {1, 2, 3, 4};
// Four seeds of 2500 events make exactly the 10000 that the test demands at its end; lowering this
// number or dropping a seed fails that check.
constexpr int eventsPerSeed = 2500;
constexpr int logLength = 400;

QtMessageHandler g_testMessages = nullptr;

// The offscreen platform warns on every raise; thousands of those would drown the report.
void dropPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    g_testMessages(type, context, message);
}

// The results window comes back as a TForm1 too, so the code that clicks, presses keys and checks
// visibility treats it like a question window.
TForm1* chainWindow(int position)
{
    return position < resultsPosition() ? expectations::chain()[position].form() : expectations::results();
}

// Names a widget for the log: a button by its class and caption, anything else by its class and
// its position within its parent.
QString nameOf(QWidget* widget)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return QStringLiteral("%1 \"%2\"").arg(QLatin1String(widget->metaObject()->className()), button->text());
    return QStringLiteral("%1 at %2,%3")
        .arg(QLatin1String(widget->metaObject()->className()))
        .arg(widget->x())
        .arg(widget->y());
}

// What the quiz should look like now.
struct Model
{
    int position = 0; // in the chain of windows
    int checked = 0;  // the option checked on the current window, 0 for none
    int score = 0;
    bool aboutVisible = false;
    bool ended = false;
    // Cleared before each event and set only when Next is pressed with no option checked, so it
    // speaks of the current event alone.
    bool messageExpected = false;
    int shellCalls = 0;
};

// Summed over all seeds. The test reads these at the end to see that the random events did reach
// the results, the endings, the message boxes and the shell.
struct Totals
{
    int events = 0;
    int programs = 0;
    int resultsReached = 0;
    int messages = 0;
    int shellCalls = 0;
    int endings = 0;
};

// One event that is possible now. `perform` both drives the real window and moves the model; it
// holds raw window pointers, so it must run before the program is replaced.
struct Action
{
    QString description;
    int weight;
    std::function<void()> perform;
};

// Plays one seed: each event is applied to the program and to the Model, and the two are compared
// after it. The choices come from m_random, so a seed that found a fault can be run again.
class RandomRun
{
public:
    explicit RandomRun(std::uint32_t seed) : m_seed(seed), m_random(seed) {}
    // The body runs before the members are destroyed, so the program is gone before its
    // OpenerRecorder is, also when run() returned early with a fault.
    ~RandomRun() { endProgram(); }
    RandomRun(const RandomRun&) = delete;
    RandomRun& operator=(const RandomRun&) = delete;

    // Drives `events` events; returns a description of the first fault, or nothing.
    QString run(int events, Totals& totals)
    {
        restartProgram(totals);
        for (int event = 0; event < events; ++event) {
            // An ended program is counted and replaced only when another event follows, so an
            // ending on a seed's last event does not show in the totals.
            if (m_model.ended) {
                ++totals.endings;
                restartProgram(totals);
            }
            const QString fault = step(totals);
            ++totals.events;
            if (!fault.isEmpty())
                return QStringLiteral("seed %1, event %2 of this seed (replay with TIVERON_RANDOM_SEED=%1): %3\n"
                                      "events since this program started:\n%4")
                    .arg(m_seed)
                    .arg(event)
                    .arg(fault, m_log.join(QLatin1Char('\n')));
        }
        // The calls are added here because only a restart adds them otherwise, and this last
        // program gets none. The sum has to be taken before the recorder goes.
        endProgram();
        totals.shellCalls += shellCalls();
        m_opener.reset();
        return {};
    }

private:
    int shellCalls() const { return m_opener ? int(m_opener->calls().size()) : 0; }

    // A number from 0 to bound - 1, or 0 for a bound of 0. std::mt19937 yields the same sequence
    // with every standard library; a standard distribution would not promise that, while the plain
    // remainder does.
    std::uint32_t next(std::uint32_t bound) { return bound ? std::uint32_t(m_random() % bound) : 0; }

    void restartProgram(Totals& totals)
    {
        endProgram();
        // The old recorder's calls are added before it is replaced, as they go with it. On the
        // first start there is no recorder and the count is 0.
        totals.shellCalls += shellCalls();
        // As if no browser could be started: the program must not care.
        m_opener = std::make_unique<OpenerRecorder>(false);
        ::restartProgram();
        // A new program shows the first question with nothing checked and a score of 0, which is
        // what a default Model says.
        m_model = Model{};
        m_log.clear();
        // Half of the programs head for the results: the ways out become rare.
        m_steady = next(2) == 0;
        ++totals.programs;
    }

    // In a steady program a weight drops to a fifth, but not below 1, so no way out becomes
    // impossible: 20 becomes 4 and 10 becomes 2. Without this, few programs would last through
    // twelve questions.
    int endingWeight(int weight) const { return m_steady ? std::max(1, weight / 5) : weight; }

    // The model's side of pressing a button of the current quiz window.
    void quizButtonPressed(TForm1* form, QWidget* button)
    {
        if (button == form->BitBtn1) {
            m_model.ended = true;
        } else if (button == form->BitBtn2) {
            m_model.aboutVisible = true;
        } else if (button == form->BitBtn3) {
            // Next without a choice must bring the message box and leave position and score as
            // they are.
            if (m_model.checked == 0) {
                m_model.messageExpected = true;
            } else {
                // The answer is judged before the position moves on, because correctOption() looks
                // up the question at the current position.
                if (m_model.checked == correctOption(m_model.position))
                    ++m_model.score;
                ++m_model.position;
                // Each window has its own options, so the next one starts with none checked.
                m_model.checked = 0;
            }
        }
    }

    // BitBtn1 does two things, asking the shell to open the address and closing the window;
    // OKButton only closes it. Other buttons leave the model alone.
    void aboutButtonPressed(QWidget* button)
    {
        if (button == aboutBox()->BitBtn1)
            ++m_model.shellCalls;
        if (button == aboutBox()->BitBtn1 || button == aboutBox()->OKButton)
            m_model.aboutVisible = false;
    }

    // The model's side of a key pressed on `target`, a control or a window.
    void keyPressed(QWidget* target, Qt::Key key)
    {
        // Tab and Esc change nothing in the model, so an About window that vanished on Esc would
        // be reported as a fault. Enter and Space count only on a push button, apart from Enter on
        // the About window itself.
        const bool presses = key == Qt::Key_Return || key == Qt::Key_Space;
        TForm1* form = chainWindow(m_model.position);
        if (target->window() == form && qobject_cast<QPushButton*>(target) && presses)
            quizButtonPressed(form, target);
        else if (target->window() == aboutBox() && qobject_cast<QPushButton*>(target) && presses)
            aboutButtonPressed(target);
        else if (target == aboutBox() && key == Qt::Key_Return)
            aboutButtonPressed(aboutBox()->OKButton); // the window's default button
    }

    void addClicks(std::vector<Action>& actions, QWidget* window)
    {
        TForm1* form = chainWindow(m_model.position);
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisible())
                continue;
            // Weights are relative chances. On a question window the three options have 240
            // together against 160 for Next, so most answers get a choice first, yet Next without
            // one still happens often enough to test the message.
            int weight = 10;
            int option = 0;
            if (window == form) {
                for (int i = 1; i <= 3; ++i) {
                    if (control == optionOf(form, i))
                        option = i;
                }
                if (option)
                    weight = 80;
                else if (control == form->BitBtn3)
                    weight = 160;
                else if (control == form->BitBtn2)
                    weight = 30;
                else if (control == form->BitBtn1)
                    weight = endingWeight(10);
            } else if (control == aboutBox()->BitBtn1 || control == aboutBox()->OKButton) {
                weight = 40;
            } else {
                weight = 5;
            }
            const QString what = QStringLiteral("%1: click %2").arg(describe(window), nameOf(control));
            actions.push_back({what, weight, [this, window, form, control, option] {
                                   if (option) {
                                       // An option reacts only at its caption, as for a user.
                                       chooseOption(static_cast<tk::RadioButton*>(control));
                                       m_model.checked = option;
                                       return;
                                   }
                                   // Labels, pictures and other controls are clicked as well, and
                                   // the model stays as it is for them: a click there must have no
                                   // effect.
                                   QTest::mouseClick(control, Qt::LeftButton);
                                   if (!qobject_cast<QPushButton*>(control))
                                       return;
                                   if (window == form)
                                       quizButtonPressed(form, control);
                                   else
                                       aboutButtonPressed(control);
                               }});
        }
    }

    QString describe(QWidget* window) const
    {
        return window == aboutBox() ? QStringLiteral("AboutBox") : windowName(m_model.position);
    }

    // Built anew for each event, since the visible controls, the active window and the focus may
    // all have changed. The quiz window's close box is always among the actions, so the list is
    // not empty.
    std::vector<Action> possibleActions()
    {
        std::vector<Action> actions;
        TForm1* form = chainWindow(m_model.position);
        addClicks(actions, form);
        if (m_model.aboutVisible)
            addClicks(actions, aboutBox());

        if (tk::Form* active = program().application().activeForm()) {
            // Keys go to the control with the focus, or to the window itself when none has it,
            // which is how the About window's default button comes into play.
            QWidget* target = active->focusWidget() ? active->focusWidget() : active;
            const struct
            {
                Qt::Key key;
                const char* name;
                int weight;
            } keys[] = {{Qt::Key_Return, "Enter", endingWeight(20)},
                        {Qt::Key_Space, "Space", endingWeight(20)},
                        {Qt::Key_Tab, "Tab", 60},
                        {Qt::Key_Escape, "Esc", 30}};
            for (const auto& key : keys) {
                const QString what =
                    QStringLiteral("%1: key %2 on %3").arg(describe(active), QLatin1String(key.name), nameOf(target));
                // The key is captured by value, because the array it comes from is gone by the
                // time the action runs.
                actions.push_back({what, key.weight, [this, target, key] {
                                       keyPressed(target, key.key);
                                       QTest::keyClick(target, key.key);
                                   }});
            }
        }

        actions.push_back({describe(form) + QStringLiteral(": close box"), endingWeight(10), [this, form] {
                               m_model.ended = true;
                               pressCloseBox(form);
                           }});
        if (m_model.aboutVisible) {
            // This closes the About window alone and the program goes on, so the weight is not
            // reduced for a steady program.
            actions.push_back({QStringLiteral("AboutBox: close box"), 30, [this] {
                                   m_model.aboutVisible = false;
                                   pressCloseBox(aboutBox());
                               }});
        }
        return actions;
    }

    QString step(Totals& totals)
    {
        std::vector<Action> actions = possibleActions();
        int total = 0;
        for (const Action& action : actions)
            total += action.weight;
        // A weighted draw: the pick is below the sum of the weights, and each action passed over
        // takes its own weight off. With weights 80, 80, 80 and 160, a pick of 250 falls to 170,
        // 90 and 10, and 10 is below 160, so the fourth is chosen.
        int pick = int(next(std::uint32_t(total)));
        const Action* chosen = &actions.front();
        for (const Action& action : actions) {
            if (pick < action.weight) {
                chosen = &action;
                break;
            }
            pick -= action.weight;
        }
        // Drawn even when no message box comes, so every event uses two random numbers. The names
        // below must keep the order of Dismissal, as its value is their index.
        const Dismissal answer = Dismissal(next(3));
        const char* const answerNames[] = {"Enter", "Esc", "close box"};

        const int before = m_model.position;
        m_model.messageExpected = false;
        const MessageSeen message = answerMessage(chosen->perform, answer);
        ProgramFixture::settle();

        QString line = chosen->description;
        if (message.shown) {
            line += QStringLiteral(" -> message box, answered with ") + QLatin1String(answerNames[int(answer)]);
            ++totals.messages;
        }
        m_log.append(line);
        if (m_log.size() > logLength)
            m_log.removeFirst();
        // Counts the arrival at the results, not every event spent there.
        if (m_model.position == resultsPosition() && before != resultsPosition())
            ++totals.resultsReached;

        // Both directions are faults: a box nobody caused, and a missing one after Next without a
        // choice.
        if (message.shown != m_model.messageExpected)
            return message.shown ? QStringLiteral("an unexpected message box: ") + message.text
                                 : QStringLiteral("no message box where one was due");
        if (message.shown && message.text != QStringLiteral("Сделай выбор!"))
            return QStringLiteral("message box says ") + message.text;
        return checkInvariants();
    }

    // Compares the program with the model and describes the first difference; an empty string
    // means they agree.
    QString checkInvariants() const
    {
        tk::Application& application = program().application();
        if (application.isTerminating() != m_model.ended)
            return m_model.ended
                       ? QStringLiteral("the program should be ending, and is not")
                       : QStringLiteral("the program is ending, though neither Выход nor a close box was used");
        if (Score < 0 || Score > 12)
            return QStringLiteral("score %1 out of range").arg(Score);
        if (Score != m_model.score)
            return QStringLiteral("score %1, expected %2").arg(Score).arg(m_model.score);
        if (shellCalls() != m_model.shellCalls)
            return QStringLiteral("%1 calls to the shell, expected %2").arg(shellCalls()).arg(m_model.shellCalls);
        // Looking at the latest call is enough, as this runs after every event and the earlier
        // calls were looked at then.
        if (shellCalls() > 0 && m_opener->calls().back().address != QLatin1String(SiteAddress))
            return QStringLiteral("the shell was asked to open ") + m_opener->calls().back().address;
        // Once the program is ending, the model says nothing about which windows show, so the
        // checks stop here.
        if (m_model.ended)
            return {};

        TForm1* current = chainWindow(m_model.position);
        // Counted over the whole chain, results included, so a window left open behind the current
        // one is found as well.
        int visibleQuizWindows = 0;
        for (int position = 0; position <= resultsPosition(); ++position) {
            if (chainWindow(position)->isVisible())
                ++visibleQuizWindows;
        }
        if (visibleQuizWindows != 1 || !current->isVisible())
            return QStringLiteral("%1 quiz windows visible; expected only %2")
                .arg(visibleQuizWindows)
                .arg(windowName(m_model.position));
        if (aboutBox()->isVisible() != m_model.aboutVisible)
            return m_model.aboutVisible ? QStringLiteral("the About window is not showing")
                                        : QStringLiteral("the About window is showing");
        // Catches windows outside the chain, such as a message box that was not dismissed.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window != current && window != aboutBox())
                return QStringLiteral("an unexpected window is showing: ") + window->windowTitle();
        }
        // While the About window shows, either it or the quiz window may be the active one.
        tk::Form* active = application.activeForm();
        if (active != current && !(active == aboutBox() && m_model.aboutVisible))
            return QStringLiteral("the active window is neither the quiz window nor the About window");

        const QString scoreText = ScoreText(m_model.score).value_or(QString());
        if (m_model.position < resultsPosition()) {
            const auto options = optionsOf(current);
            for (std::size_t i = 0; i < options.size(); ++i) {
                // Options are indexed from 0 and `checked` counts from 1, so a `checked` of 2
                // wants only index 1 checked, and 0 wants none.
                if (options[i]->isChecked() != (m_model.checked == int(i) + 1))
                    return QStringLiteral("option %1 is %2checked")
                        .arg(i + 1)
                        .arg(options[i]->isChecked() ? "" : "not ");
            }
            if (current->Label7->text() != scoreText)
                return QStringLiteral("the score label shows ") + current->Label7->text();
            return {};
        }
        auto* results = resultsForm();
        // A score of 12 gives index 0, 8 to 11 gives 1, and 7 or less gives 2. The verdict and the
        // picture at that index must show and the other two of each stay hidden.
        const int verdict = m_model.score == 12 ? 0 : m_model.score >= 8 ? 1 : 2;
        const QWidget* verdicts[] = {results->StaticText2, results->StaticText3, results->StaticText4};
        const QWidget* pictures[] = {results->Image2, results->Image3, results->Image4};
        for (int i = 0; i < 3; ++i) {
            if (verdicts[i]->isVisible() != (i == verdict) || pictures[i]->isVisible() != (i == verdict))
                return QStringLiteral("verdict or picture %1 is wrongly %2")
                    .arg(i + 1)
                    .arg(i == verdict ? "hidden" : "shown");
        }
        if (results->Label4->text() != scoreText)
            return QStringLiteral("the results show ") + results->Label4->text();
        return {};
    }

    std::uint32_t m_seed;
    std::mt19937 m_random;
    std::unique_ptr<OpenerRecorder> m_opener;
    Model m_model;
    QStringList m_log;
    bool m_steady = false;
};

} // namespace

void RandomUseTest::randomUseKeepsTheQuizConsistent()
{
    std::vector<std::uint32_t> seeds(std::begin(defaultSeeds), std::end(defaultSeeds));
    // A replay runs one seed of 2500 events, so the minimum number of events is not asked of it;
    // the other totals still are.
    const bool replay = qEnvironmentVariableIsSet("TIVERON_RANDOM_SEED");
    if (replay)
        seeds = {std::uint32_t(qEnvironmentVariableIntValue("TIVERON_RANDOM_SEED"))};

    g_testMessages = qInstallMessageHandler(dropPlatformNotices);
    Totals totals;
    QString fault;
    for (std::uint32_t seed : seeds) {
        RandomRun run(seed);
        fault = run.run(eventsPerSeed, totals);
        if (!fault.isEmpty())
            break;
    }
    // The handler is put back before QFAIL, which returns from this function, so the fault and all
    // later messages go the usual way.
    qInstallMessageHandler(g_testMessages);
    if (!fault.isEmpty())
        QFAIL(qPrintable(fault));

    qInfo("%d events in %d programs: %d reached the results, %d ended, %d message boxes, %d calls to the shell",
          totals.events, totals.programs, totals.resultsReached, totals.endings, totals.messages, totals.shellCalls);
    // The runs must have gone everywhere worth going.
    if (!replay)
        QVERIFY(totals.events >= 10000);
    QVERIFY(totals.resultsReached > 0);
    QVERIFY(totals.endings > 0);
    QVERIFY(totals.messages > 0);
    QVERIFY(totals.shellCalls > 0);
}

int main(int argc, char** argv)
{
    return runWidgetTest<RandomUseTest>(argc, argv);
}
