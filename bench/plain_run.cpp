// The whole quiz built directly with Qt and nothing of the program's own toolkit, the way a
// plain Qt Widgets program would do the same work: the same fourteen windows (twelve
// questions, the results and About) with the same texts, faces, colours and pictures, all
// made at start and hidden but the first. "Дальше" shows the next window and hides the one
// answered, which then gives back its pixels (its backing store shrinks to nothing), as the
// quiz's windows do; the results show the verdict for the score; "О программе" opens About.
// The benchmark walks it like the quiz and reports the quiz against it.
//
// The pictures are the quiz's own compiled-in files and pixels: the JPEG pictures decoded
// with libjpeg as the content baseline does (the same decoder, settings and pixels as the
// quiz; Qt's own JPEG reader would load an image plug-in and draw other pixels), decoded
// when a window first needs them and the banner once for every window; the icon and the
// emblem from the pixels compiled in.
#include "assets/Emblem.h"
#include "assets/ProgramIcon.h"

#include <QApplication>
#include <QBackingStore>
#include <QDesktopServices>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QResource>
#include <QStyle>
#include <QStyleFactory>
#include <QUrl>
#include <QWidget>

#include <jpeglib.h>

#include <array>
#include <vector>

namespace {

const QColor grey(192, 192, 192);
const QColor skyBlue(166, 202, 240);
const QColor navy(0, 0, 128);
const QColor blue(0, 0, 255);

// Only the first question window bears the first caption; the other questions and the results
// share the second, so the title tells the opening window from those after it.
const QString firstCaption = QStringLiteral("plain run");
const QString laterCaption = QStringLiteral("plain run, next");

// Decodes one compiled-in JPEG into a new image. Nothing is cached here: main keeps the banner's
// pixmap for all windows, and the logo and verdict pictures are decoded from the show events of
// their windows.
QImage decodeJpeg(const char* path)
{
    const QResource resource(QString::fromLatin1(path));
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    // The default handlers print a message and exit the process on a fatal error, so a missing or
    // damaged picture ends the run here and callers never receive a half-decoded image.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, resource.data(), static_cast<unsigned long>(resource.size()));
    jpeg_read_header(&info, TRUE);
    // Both settings have to follow jpeg_read_header, which resets them to defaults, and precede
    // jpeg_start_decompress, which fixes them for the whole picture.
    info.out_color_space = JCS_RGB;
    info.dct_method = JDCT_FLOAT;
    jpeg_start_decompress(&info);
    QImage image(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        // Rows are addressed through scanLine because QImage may pad them. Each
        // jpeg_read_scanlines call advances output_scanline, which is what ends the loop.
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    // Finishing is allowed only after every row has been read, which the loop guarantees.
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

// Picks the Russian plural: 1 takes "балл", 2 to 4 take "балла", 0 and 5 to 12 take "баллов".
// Twelve questions keep the score within that range; from 21 on the last digit decides the form,
// so a longer quiz would need more cases.
QString scoreText(int n)
{
    if (n == 1)
        return QStringLiteral("1 балл");
    if (n > 1 && n < 5)
        return QString::number(n) + QStringLiteral(" балла");
    return QString::number(n) + QStringLiteral(" баллов");
}

QFont face(const char* family, int pixels, bool bold = false, bool underline = false)
{
    QFont f(QString::fromLatin1(family));
    // A size in pixels keeps the text fitting the fixed rectangles whatever the screen's
    // resolution setting.
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setUnderline(underline);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Changes one role in a copy of the widget's palette and sets the copy back. The role must be the
// one the widget draws with: Window for backgrounds, WindowText for labels and radio buttons,
// ButtonText for push buttons.
void colour(QWidget* widget, QPalette::ColorRole role, const QColor& c)
{
    QPalette p = widget->palette();
    p.setColor(role, c);
    widget->setPalette(p);
}

QWidget* panel(QWidget* parent, QRect place, const QColor& background)
{
    auto* frame = new QFrame(parent);
    frame->setGeometry(place);
    frame->setAutoFillBackground(true);
    colour(frame, QPalette::Window, background);
    return frame;
}

// Makes a wrapping label fixed to the top of its rectangle; the alignment argument gives only the
// horizontal part. Callers that need a single line turn wrapping off afterwards.
QLabel* text(QWidget* parent, QRect place, const QString& words, const QFont& font, const QColor& c,
             Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* label = new QLabel(words, parent);
    label->setGeometry(place);
    label->setFont(font);
    colour(label, QPalette::WindowText, c);
    label->setWordWrap(true);
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

QPushButton* button(QWidget* parent, QRect place, const QString& caption, const QFont& font, const QColor& c)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(place);
    b->setFont(font);
    colour(b, QPalette::ButtonText, c);
    return b;
}

// One row of the question table: the words, the geometry that varies with the length of the text,
// and the answer. QuestionWindow supplies the positions common to all questions.
struct Question
{
    const char* text;
    // The panel is placed in the window and the text in the panel. For the first question the text
    // starts at 248 + 16 = 264 across and 8 + 8 = 16 down in window terms.
    QRect panelPlace;
    QRect textPlace;
    // The score label is 19 pixels high and the first option starts at 240, so this must not
    // exceed 221 if the two are to stay apart; the largest value in the table is 200.
    int scoreTop;
    std::array<const char*, 3> options;
    // Counts from 1, since answer() uses 0 for "nothing chosen". In the third question, 2 means
    // the second option, "Арий".
    int correct;
};

// Each question window as the quiz shows it.
const std::array<Question, 12> questions{{
    {"1. Этот богослов из\u00a0Александрии в\u00a0249\u00a0году написал восемь книг «Против Цельса», "
     "не\u00a0утративших значения до\u00a0наших дней. Его доказательства божественности Христа "
     "и\u00a0истинности Боговоплощения приводят в\u00a0своих трудах и\u00a0современные богословы.",
     {248, 8, 417, 129},
     {16, 8, 385, 113},
     152,
     {"Ориген", "Августин", "Климент"},
     1},
    {"2. Как называют добавление, которое Западная Церковь в\u00a0VII\u00a0веке внесла в\u00a0Символ "
     "веры, принятый еще в\u00a0IV\u00a0веке: Святой Дух исходит не\u00a0только от\u00a0Отца, "
     "но\u00a0также и\u00a0от\u00a0Сына? Православная Церковь отвергла эту вставку, которая "
     "впоследствии стала одной из\u00a0главных причин разделения церквей в\u00a01054\u00a0году.",
     {248, 8, 417, 129},
     {8, 0, 401, 121},
     152,
     {"Филиокве", "Целибат", "Харизматос"},
     1},
    {"3. Этот александрийский пресвитер учил, что Христос, второе Лицо Святой Троицы, "
     "не\u00a0единосущен Отцу, а\u00a0сотворен Им. Его учение было осуждено как ересь "
     "и\u00a0на\u00a0Первом Вселенском соборе (Никея, 325), и\u00a0на\u00a0Втором (Константинополь, "
     "381).",
     {248, 8, 417, 129},
     {8, 8, 393, 113},
     152,
     {"Пелагий", "Арий", "Заратустра"},
     2},
    {"4.Так называют обязательное безбрачие католического клира. В\u00a0XI\u00a0веке его узаконил "
     "папа Григорий\u00a0VII, но\u00a0утвердилось оно только в\u00a0XII\u00a0веке, "
     "а\u00a0в\u00a01967\u00a0году его подтвердил папа Павел\u00a0VI.",
     {248, 8, 417, 129},
     {16, 8, 385, 89},
     152,
     {"Анахорет", "Апостат", "Целибат"},
     3},
    {"5.Этот богослов и\u00a0церковный деятель (354–430)\u00a0— крупнейшая фигура западной "
     "патристики. Он\u00a0был епископом Гиппона в\u00a0Северной Африке, написал трактат «О\u00a0граде "
     "Божием» и\u00a0автобиографическую «Исповедь», в\u00a0которой рассказал о\u00a0своем обращении. "
     "Его учение о\u00a0благодати и\u00a0предопределении оказало огромное влияние на\u00a0всю "
     "западную богословскую мысль, от\u00a0схоластики до\u00a0Реформации.",
     {248, 0, 417, 177},
     {8, 8, 409, 161},
     192,
     {"Максимилиан", "Августин", "Антоний"},
     2},
    {"6. Этот монах кельтского происхождения, выходец из\u00a0Британии, считал спасение целиком "
     "плодом собственных нравственных усилий человека и\u00a0отрицал, что первородный грех переходит "
     "по\u00a0наследству всем потомкам Адама. Против него выступил Августин, а\u00a0учение этого "
     "монаха было осуждено как ересь на\u00a0Третьем Вселенском соборе в\u00a0Эфесе "
     "в\u00a0431\u00a0году.",
     {248, 8, 417, 161},
     {8, 0, 401, 161},
     200,
     {"Пелагий", "Нестор", "Аларих"},
     1},
    {"7. Этот богослов, писатель и\u00a0апологет (около\u00a0160\u00a0— после\u00a0220) "
     "противопоставлял откровение Библии греческой философии. Он\u00a0учил, что верить нужно как раз "
     "потому, что вера не\u00a0укладывается в\u00a0рамки разума. На\u00a0склоне лет он\u00a0сблизился "
     "с\u00a0монтанистами и\u00a0порвал с\u00a0Церковью, поскольку считал ее непоследовательной "
     "и\u00a0в\u00a0аскезе, и\u00a0в\u00a0отношении к\u00a0мученичеству. Кто он?",
     {248, 8, 409, 145},
     {8, 0, 401, 137},
     160,
     {"Ориген", "Иустин", "Тертуллиан"},
     3},
    {"8. Здание этого типа прямоугольно в\u00a0плане и\u00a0разделено рядами колонн на\u00a0нефы; "
     "средний неф выше боковых и\u00a0освещается окнами, расположенными над их крышами. "
     "В\u00a0Древнем Риме такие здания служили для суда и\u00a0торговли, а\u00a0затем, "
     "с\u00a0IV\u00a0века, стали одним из\u00a0основных типов христианского храма.",
     {248, 8, 417, 129},
     {8, 8, 401, 121},
     152,
     {"Базилика", "Готика", "Абсида"},
     1},
    {"9. Этот ученик апостола Иоанна Богослова был епископом Смирны в\u00a0Малой Азии. Во\u00a0время "
     "гонения на\u00a0христиан его арестовали и\u00a0привели к\u00a0проконсулу, который обещал "
     "отпустить его, если тот похулит Христа. Старец ответил: «Восемьдесят шесть лет я\u00a0служу "
     "Ему, и\u00a0Он\u00a0ничем не\u00a0обидел меня; как\u00a0же я\u00a0могу хулить Царя моего, "
     "Спасителя моего?» Тогда его приговорили к\u00a0сожжению заживо. Кто это был?",
     {248, 8, 417, 161},
     {8, 0, 401, 153},
     184,
     {"Поликарп", "Антоний ", "Онисим"},
     1},
    {"10. Этот патриарх Константинопольский (428–431) подчеркивал человеческую природу во\u00a0Христе "
     "и\u00a0отказывался называть Деву Марию Богородицей. Его осудил Третий Вселенский собор "
     "в\u00a0Эфесе в\u00a0431\u00a0году, но\u00a0связанное с\u00a0его именем учение было "
     "влиятельным на\u00a0Востоке\u00a0— в\u00a0Иране и\u00a0от\u00a0Средней Азии "
     "до\u00a0Китая\u00a0— вплоть до\u00a0конца XIII\u00a0века.",
     {248, 8, 417, 161},
     {8, 8, 409, 153},
     184,
     {"Монтан", "Несторий", "Аристарх"},
     2},
    {"11. Так называют дуалистическое религиозное учение поздней античности (I–V\u00a0века\u00a0"
     "н.\u00a0э.), соединявшее элементы христианства, греческой философии и\u00a0восточных религий. "
     "Эзотерическое по\u00a0духу, оно претендовало на\u00a0обладание истинным знанием о\u00a0Боге "
     "и\u00a0о\u00a0последних тайнах мироздания.",
     {248, 8, 417, 137},
     {16, 8, 393, 121},
     160,
     {"Релятивизм ", "Агностицизм", "Гностицизм"},
     3},
    {"12.Этот святой, один из\u00a0главных Отцов Церкви, с\u00a0398\u00a0года был епископом "
     "Константинополя. Он\u00a0считается величайшим мастером греческого церковного красноречия, "
     "и\u00a0проповеди его читают и\u00a0по\u00a0сей день. Его имя носит самая распространенная "
     "литургия Православной Церкви, которую служат большую часть года. Русская Православная Церковь "
     "почитает его в\u00a0лике святителей.",
     {248, 8, 417, 169},
     {8, 8, 409, 153},
     192,
     {"Иоанн Златоуст", "Иероним", "Василий Великий"},
     1},
}};

// One possible outcome of the quiz. ResultsWindow takes the first row whose lowest score is
// reached, so the rows must run from high to low and the last must start at 0 to catch every
// score.
struct Verdict
{
    int lowest;
    QRect textPlace;
    Qt::Alignment alignment;
    const char* text;
    QRect picturePlace;
    // A resource path, decoded only if this verdict is the one shown.
    const char* picture;
};

// From the highest scores down.
const std::array<Verdict, 3> verdicts{{
    {12,
     {288, 144, 321, 65},
     Qt::AlignHCenter,
     "Поздравляем! Вы набрали максимальное количество баллов! Вы очень хорошо знаете историю Церкви!",
     {352, 232, 201, 217},
     ":/assets/clergyman.jpg"},
    {8,
     {296, 144, 321, 81},
     Qt::AlignLeft,
     "Поздравляем! Вы неплохо знаете историю Церкви!  Но надо стремиться к лучшим результатам.",
     {352, 248, 209, 201},
     ":/assets/graduate.jpg"},
    {0,
     {296, 144, 321, 81},
     Qt::AlignHCenter,
     "К сожалению, Вы набрали очень мало баллов. Но не огорчайтесь, изучайте историю, и ваши познания будут расти.",
     {352, 248, 209, 201},
     ":/assets/schoolgirl.jpg"},
}};

const char* siteAddress = "http://orvantel.example/";

// Shared by all the windows: QuestionWindow::answer raises it, and the show events of the question
// and results windows read it. Each question window is passed once, so it ends between 0 and 12.
int score = 0;

// A window of the quiz: the side panel with "Выход", "О программе" and the banner, the
// question panel and the score, or, for the results, the score line and the verdict.
class QuizWindow : public QWidget
{
public:
    QuizWindow(const QString& caption, const QPixmap& banner, QWidget* about)
    {
        setWindowTitle(caption);
        // All children have absolute positions and there is no layout, so the window must not
        // change size.
        setFixedSize(679, 505);
        setAutoFillBackground(true);
        colour(this, QPalette::Window, grey);
        QWidget* side = panel(this, {24, 0, 209, 505}, skyBlue);
        QPushButton* exit =
            button(side, {128, 472, 75, 25}, QStringLiteral("Выход"), face("TriodPostnaja", 16), Qt::red);
        QPushButton* aboutButton =
            button(side, {8, 472, 113, 25}, QStringLiteral("О программе"), face("TriodPostnaja", 16), navy);
        auto* picture = new QLabel(side);
        picture->setGeometry(16, 8, 177, 449);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // QPixmap shares its data between copies, so thirteen windows showing the banner hold its
        // pixels once.
        picture->setPixmap(banner);
        // Leaves the event loop in main, which then deletes the windows.
        connect(exit, &QPushButton::clicked, qApp, &QApplication::quit);
        // All windows are given the same About window, which opens without blocking the quiz.
        connect(aboutButton, &QPushButton::clicked, about, &QWidget::show);
    }
};

class QuestionWindow : public QuizWindow
{
public:
    // Builds the window completely except for two things not yet known: the score text, filled in
    // by showEvent, and the following window, given by setNext.
    QuestionWindow(const Question& question, const QString& caption, const QPixmap& banner, QWidget* about)
        : QuizWindow(caption, banner, about), m_correct(question.correct)
    {
        QWidget* questionPanel = panel(this, question.panelPlace, skyBlue);
        text(questionPanel, question.textPlace, QString::fromUtf8(question.text), face("Liberation Serif", 16, true),
             navy);
        const int tops[] = {240, 332, 424};
        const int widths[] = {377, 385, 393};
        for (int i = 0; i < 3; ++i) {
            // The options are children of the window itself, which makes them mutually exclusive.
            // None starts checked, so answer() can tell that no choice was made.
            m_options[i] = new QRadioButton(QString::fromUtf8(question.options[size_t(i)]), this);
            m_options[i]->setGeometry(248, tops[i], widths[i], 17);
            m_options[i]->setFont(face("Liberation Serif", 16, true));
            colour(m_options[i], QPalette::WindowText, navy);
        }
        QPushButton* next = button(this, {568, 472, 89, 25}, QStringLiteral("Дальше"), face("TriodPostnaja", 16), navy);
        m_score = text(this, {408, question.scoreTop, 137, 19}, QString(), face("Liberation Serif", 16, true), navy);
        // The following window is looked up when the button is clicked, so it may be set after
        // this connection is made.
        connect(next, &QPushButton::clicked, this, &QuestionWindow::answer);
    }

    // Must be called with a window before this one can be answered, as answer() uses the pointer
    // unchecked. Ownership stays with main.
    void setNext(QWidget* next) { m_next = next; }

protected:
    // The windows are all made at the start, when the score is still 0, so the text is written
    // each time the window is shown.
    void showEvent(QShowEvent* event) override
    {
        m_score->setText(scoreText(score));
        QuizWindow::showEvent(event);
    }

private:
    // Handles "Дальше": finds the checked option, counts it if right, and moves on to the next
    // window.
    void answer()
    {
        int chosen = 0;
        for (int i = 0; i < 3; ++i) {
            if (m_options[i]->isChecked())
                chosen = i + 1;
        }
        // With no option checked the user is told so and stays on this question; neither the score
        // nor the visible window changes.
        if (chosen == 0) {
            QMessageBox::information(this, QStringLiteral("Information"), QStringLiteral("Сделай выбор!"));
            return;
        }
        // The score has to rise before the next window is shown, because show() runs that window's
        // showEvent at once. With 4 points and a right answer, the next window reads "5 баллов".
        if (chosen == m_correct)
            ++score;
        // Showing the next window before hiding this one leaves no moment with neither on screen.
        m_next->show();
        hide();
        // Otherwise every window passed would keep a whole window's pixels to the end.
        if (QBackingStore* store = backingStore())
            store->resize(QSize(0, 0));
    }

    int m_correct;
    std::array<QRadioButton*, 3> m_options{};
    QLabel* m_score = nullptr;
    // Not owned; the last question points to the results window.
    QWidget* m_next = nullptr;
};

// Prepares the labels of all three verdicts in advance and reveals one pair when shown, by which
// time the score is final.
class ResultsWindow : public QuizWindow
{
public:
    ResultsWindow(const QString& caption, const QPixmap& banner, QWidget* about) : QuizWindow(caption, banner, about)
    {
        QWidget* scorePanel = panel(this, {248, 8, 417, 129}, skyBlue);
        auto* line =
            text(scorePanel, {24, 24, 142, 31}, QStringLiteral("Вы набрали:"), face("Liberation Serif", 27), navy);
        line->setWordWrap(false);
        m_score = text(scorePanel, {176, 23, 201, 26}, QString(), face("Liberation Serif", 27), navy);
        m_score->setWordWrap(false);
        for (const Verdict& verdict : verdicts) {
            QLabel* words = text(this, verdict.textPlace, QString::fromUtf8(verdict.text),
                                 face("Liberation Serif", 16, true), navy, verdict.alignment);
            // Children not hidden explicitly would appear together with the window, putting all
            // three verdicts on top of each other.
            words->hide();
            auto* picture = new QLabel(this);
            picture->setGeometry(verdict.picturePlace);
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            picture->hide();
            // Pairs are stored in the order of the verdicts table; showEvent uses one index for
            // both.
            m_verdicts.push_back({words, picture});
        }
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        m_score->setText(scoreText(score));
        // Only the verdict for the score is shown, and only its picture decoded.
        for (size_t i = 0; i < verdicts.size(); ++i) {
            // A score of 9 fails the row for 12, passes the row for 8 and gets the graduate; 7
            // falls through to the row for 0 and the schoolgirl.
            if (score >= verdicts[i].lowest) {
                m_verdicts[i].first->show();
                m_verdicts[i].second->setPixmap(QPixmap::fromImage(decodeJpeg(verdicts[i].picture)));
                m_verdicts[i].second->show();
                // Needed because a high score meets the lower limits too: 12 would otherwise
                // reveal all three verdicts.
                break;
            }
        }
        QuizWindow::showEvent(event);
    }

private:
    QLabel* m_score = nullptr;
    std::vector<std::pair<QLabel*, QLabel*>> m_verdicts;
};

// A single instance serves the whole program. Closing it only hides it, so any window can show it
// again.
class AboutWindow : public QWidget
{
public:
    AboutWindow()
    {
        setWindowTitle(QStringLiteral("О программе"));
        // Set before the window is first shown, since changing the flags of a visible window hides
        // it.
        setWindowFlag(Qt::Dialog);
        setFixedSize(363, 519);
        setAutoFillBackground(true);
        colour(this, QPalette::Window, skyBlue);
        auto* frame = new QFrame(this);
        frame->setGeometry(8, 8, 345, 465);
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        frame->setAutoFillBackground(true);
        colour(frame, QPalette::Window, skyBlue);
        // Left without a picture until showEvent, so a run that never opens About never decodes
        // the logo.
        m_logo = new QLabel(frame);
        m_logo->setGeometry(47, 12, 250, 41);
        m_logo->setAlignment(Qt::AlignCenter);
        text(frame, {104, 75, 133, 21}, QStringLiteral("Тиверон "), face("Liberation Serif", 19), navy,
             Qt::AlignHCenter);
        text(frame, {64, 114, 216, 39},
             QStringLiteral("Программа создана  Андреем Соколовым специально для посетителей сайта    ORVANTEL ."),
             face("Liberation Sans", 11), blue, Qt::AlignHCenter);
        auto* emblem = new QLabel(frame);
        emblem->setGeometry(164, 168, 16, 16);
        emblem->setPixmap(QPixmap::fromImage(assets::emblem()));
        text(frame, {56, 199, 233, 33},
             QStringLiteral("Эта программа распространяется по принципу  \"as is\" (\"как есть\").  "),
             face("Liberation Serif", 13), blue, Qt::AlignHCenter);
        text(frame, {73, 241, 199, 89}, QStringLiteral(" "), face("Liberation Serif", 13), blue, Qt::AlignHCenter);
        text(frame, {72, 342, 201, 83}, QStringLiteral("         "), face("Liberation Serif", 13), blue,
             Qt::AlignHCenter);
        QPushButton* link = button(frame, {76, 429, 193, 25}, QStringLiteral("Перейти на сайт ORVANTEL "),
                                   face("Liberation Serif", 13, true, true), blue);
        QPushButton* ok =
            button(this, {143, 484, 75, 25}, QStringLiteral("OK"), face("Liberation Sans", 11), Qt::black);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QWidget::close);
        connect(link, &QPushButton::clicked, this, [this] {
            // The result is not looked at: the window closes whether or not a browser opens.
            QDesktopServices::openUrl(QUrl(QString::fromLatin1(siteAddress)));
            close();
        });
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // A pixmap already in place means an earlier showing decoded the logo, so later ones skip
        // that work.
        if (!m_logo->pixmap().isNull())
            return QWidget::showEvent(event);
        m_logo->setPixmap(QPixmap::fromImage(decodeJpeg(":/assets/logo.jpg")));
        QWidget::showEvent(event);
    }

private:
    QLabel* m_logo = nullptr;
};

} // namespace

// Sets up the look, builds every window, links the questions into a chain that ends at the
// results, and runs the event loop from the first question.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStyle* style = QStyleFactory::create(QStringLiteral("Windows"));
    QApplication::setStyle(style);
    // Set explicitly so that the colours come from the Windows style and not from the desktop's
    // theme.
    QApplication::setPalette(style->standardPalette());
    QApplication::setWindowIcon(assets::programIcon());
    QFont windowFont(QStringLiteral("Liberation Sans"));
    windowFont.setPixelSize(11);
    // The default for widgets that get no font of their own, such as those in the message box.
    QApplication::setFont(windowFont);

    // Pixmaps can be made only once the QApplication exists, so this cannot move above it or
    // become a file-wide constant.
    const QPixmap banner = QPixmap::fromImage(decodeJpeg(":/assets/banner.jpg"));
    // Declared before the windows, which connect their buttons to it, and, being a local object,
    // destroyed after they are deleted below.
    AboutWindow about;
    std::vector<QuestionWindow*> chain;
    // chain.empty() is evaluated before the new window is appended, so it is true for the first
    // question only.
    for (const Question& question : questions)
        chain.push_back(new QuestionWindow(question, chain.empty() ? firstCaption : laterCaption, banner, &about));
    auto* results = new ResultsWindow(laterCaption, banner, &about);
    // Linking waits until every window exists. Index 0 gets window 1, and so on; index 11 has no
    // successor in the chain and gets the results.
    for (size_t i = 0; i < chain.size(); ++i)
        chain[i]->setNext(i + 1 < chain.size() ? static_cast<QWidget*>(chain[i + 1]) : results);

    chain.front()->show();
    const int status = QApplication::exec();
    // The windows have no parent to delete them, and widgets must be gone before the QApplication
    // is destroyed at the end of main.
    for (QuestionWindow* window : chain)
        delete window;
    delete results;
    return status;
}
