// SPDX-License-Identifier: MIT
// The whole quiz built directly with Qt and nothing of the program's own toolkit, the way a
// good Qt Widgets developer would do the same work, and no less: the same fourteen windows
// (twelve questions, the results and About) with the same captions, window flags, texts,
// faces, colours, pictures and pixels, and the same names and descriptions for a screen
// reader, all made at start and hidden but the first. Each window is centred by its frame
// the first time it is shown. "Дальше" shows the next window and hides the one answered,
// which then gives back its pixels (its backing store shrinks to nothing), as the quiz's
// windows do; the results show the verdict for the score; "О программе" opens About. The
// benchmark walks it like the quiz, compares its pixels with the quiz's and reports the quiz
// against it.
//
// Nothing is done the slow way where Qt offers a quick one: one palette for each window,
// with a palette of its own only for a control whose colour differs from its window's; the
// texts are UTF-16 literals that Qt uses where they lie; labels are plain text, never
// checked for rich text; each font is made once.
//
// The pictures are the quiz's own compiled-in files and pixels: the JPEG pictures decoded
// with libjpeg as the quiz does (the same decoder, settings and pixels; Qt's own JPEG reader
// would load an image plug-in and draw other pixels), straight into the 32-bit layout the
// display takes, when a window first needs them, and the banner once for every window; the
// icon and the emblem from the pixels compiled in.
#include "assets/Emblem.h"
#include "assets/ProgramIcon.h"

#include <QAccessible>
#include <QApplication>
#include <QBackingStore>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QResource>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

const QColor grey(192, 192, 192);
const QColor skyBlue(166, 202, 240);
const QColor navy(0, 0, 128);
const QColor blue(0, 0, 255);

// The site address of the build, as the quiz's captions and About have it.
const QString siteAddress = QStringLiteral(PLAIN_RUN_SITE_ADDRESS);
const QString title = QStringLiteral("Тиверон");
// Two spaces before the title, three after it in the first window and five in the others.
const QString firstCaption = QStringLiteral("  ") + title + QStringLiteral("   ") + siteAddress;
const QString laterCaption = QStringLiteral("  ") + title + QStringLiteral("     ") + siteAddress;

// A text of the program's tables as Qt's string, without a copy.
QString literal(QStringView text)
{
    return QString::fromRawData(text.data(), text.size());
}

QImage decodeJpeg(const char* path)
{
    const QResource resource(QString::fromLatin1(path));
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, resource.data(), static_cast<unsigned long>(resource.size()));
    jpeg_read_header(&info, TRUE);
    // Format_RGB32's layout in memory on a little-endian machine: blue, green, red, padding.
    info.out_color_space = JCS_EXT_BGRX;
    info.dct_method = JDCT_FLOAT;
    jpeg_start_decompress(&info);
    QImage image(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

QPixmap picture(const char* path)
{
    return QPixmap::fromImage(decodeJpeg(path));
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

QFont face(const QString& family, int pixels, bool bold = false, bool underline = false)
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setUnderline(underline);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// The faces the windows draw with, each made once.
struct Faces
{
    QFont button = face(QStringLiteral("TriodPostnaja"), 16);
    QFont question = face(QStringLiteral("Liberation Serif"), 16, true);
    QFont scoreLine = face(QStringLiteral("Liberation Serif"), 27);
    QFont productName = face(QStringLiteral("Liberation Serif"), 19);
    QFont credit = face(QStringLiteral("Liberation Sans"), 11);
    QFont terms = face(QStringLiteral("Liberation Serif"), 13);
    QFont link = face(QStringLiteral("Liberation Serif"), 13, true, true);
};

const Faces& faces()
{
    static const Faces made;
    return made;
}

// A palette that sets only `roles` to `colour`; a widget given it takes the rest from its
// parent.
QPalette colours(std::initializer_list<QPalette::ColorRole> roles, const QColor& colour)
{
    QPalette palette;
    for (const QPalette::ColorRole role : roles)
        palette.setColor(role, colour);
    return palette;
}

QWidget* panel(QWidget* parent, QRect place, const QPalette& palette)
{
    auto* frame = new QFrame(parent);
    frame->setGeometry(place);
    frame->setAutoFillBackground(true);
    frame->setPalette(palette);
    return frame;
}

QLabel* text(QWidget* parent, QRect place, const QString& words, const QFont& font,
             Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setText(words);
    return label;
}

QLabel* pictureBox(QWidget* parent, QRect place, const QString& name, const QString& description = {})
{
    auto* box = new QLabel(parent);
    box->setGeometry(place);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setAccessibleName(name);
    if (!description.isEmpty())
        box->setAccessibleDescription(description);
    return box;
}

QPushButton* button(QWidget* parent, QRect place, const QString& caption, const QFont& font,
                    const QString& description = {})
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(place);
    b->setFont(font);
    if (!description.isEmpty())
        b->setAccessibleDescription(description);
    return b;
}

// Centres a window by its outer size, frame included, the first time it is shown: by the
// frame the first window of its kind got, which Qt knows once that window is framed. The
// first of each kind is placed as if it had no frame and moved once, when it is first drawn.
class Centring
{
public:
    enum Kind { Window, Dialog };

    Centring(QWidget* window, Kind kind, bool onPrimaryScreen)
        : m_window(window), m_kind(kind), m_onPrimaryScreen(onPrimaryScreen)
    {
    }

    void shown()
    {
        if (m_placed)
            return;
        m_placed = true;
        m_learning = !s_known[m_kind];
        place(s_frame[m_kind]);
    }

    void drawn()
    {
        if (!m_learning)
            return;
        m_learning = false;
        const QMargins frame = m_window->windowHandle()->frameMargins();
        s_known[m_kind] = true;
        if (frame != s_frame[m_kind])
            place(s_frame[m_kind] = frame);
    }

private:
    void place(const QMargins& frame)
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect all = m_onPrimaryScreen ? screen->geometry() : screen->virtualGeometry();
        const QRect area = m_onPrimaryScreen ? all : QRect(0, 0, all.right() + 1, all.bottom() + 1);
        const QSize outer = m_window->size().grownBy(frame);
        const QPoint origin = area.topLeft() + QPoint(std::max(0, (area.width() - outer.width()) / 2),
                                                      std::max(0, (area.height() - outer.height()) / 2));
        m_window->setGeometry(QRect(origin + QPoint(frame.left(), frame.top()), m_window->size()));
    }

    static inline std::array<QMargins, 2> s_frame{};
    static inline std::array<bool, 2> s_known{};
    QWidget* m_window;
    Kind m_kind;
    bool m_onPrimaryScreen;
    bool m_placed = false;
    bool m_learning = false;
};

constexpr Qt::WindowFlags frameHints = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

struct Question
{
    const char16_t* text;
    QRect panelPlace;
    QRect textPlace;
    int scoreTop;
    std::array<const char16_t*, 3> options;
    // Counts from 1, since answer() uses 0 for "nothing chosen". In the third question, 2 means
    // the second option, "Арий".
    int correct;
};

// Each question window as the quiz shows it.
const std::array<Question, 12> questions{{
    {u"1. Этот богослов из\u00a0Александрии в\u00a0249\u00a0году написал восемь книг «Против Цельса», "
     u"не\u00a0утративших значения до\u00a0наших дней. Его доказательства божественности Христа "
     u"и\u00a0истинности Боговоплощения приводят в\u00a0своих трудах и\u00a0современные богословы.",
     {248, 8, 417, 129},
     {16, 8, 385, 113},
     152,
     {u"Ориген", u"Августин", u"Климент"},
     1},
    {u"2. Как называют добавление, которое Западная Церковь в\u00a0VII\u00a0веке внесла в\u00a0Символ "
     u"веры, принятый еще в\u00a0IV\u00a0веке: Святой Дух исходит не\u00a0только от\u00a0Отца, "
     u"но\u00a0также и\u00a0от\u00a0Сына? Православная Церковь отвергла эту вставку, которая "
     u"впоследствии стала одной из\u00a0главных причин разделения церквей в\u00a01054\u00a0году.",
     {248, 8, 417, 129},
     {8, 0, 401, 121},
     152,
     {u"Филиокве", u"Целибат", u"Харизматос"},
     1},
    {u"3. Этот александрийский пресвитер учил, что Христос, второе Лицо Святой Троицы, "
     u"не\u00a0единосущен Отцу, а\u00a0сотворен Им. Его учение было осуждено как ересь "
     u"и\u00a0на\u00a0Первом Вселенском соборе (Никея, 325), и\u00a0на\u00a0Втором (Константинополь, "
     u"381).",
     {248, 8, 417, 129},
     {8, 8, 393, 113},
     152,
     {u"Пелагий", u"Арий", u"Заратустра"},
     2},
    {u"4.Так называют обязательное безбрачие католического клира. В\u00a0XI\u00a0веке его узаконил "
     u"папа Григорий\u00a0VII, но\u00a0утвердилось оно только в\u00a0XII\u00a0веке, "
     u"а\u00a0в\u00a01967\u00a0году его подтвердил папа Павел\u00a0VI.",
     {248, 8, 417, 129},
     {16, 8, 385, 89},
     152,
     {u"Анахорет", u"Апостат", u"Целибат"},
     3},
    {u"5.Этот богослов и\u00a0церковный деятель (354–430)\u00a0— крупнейшая фигура западной "
     u"патристики. Он\u00a0был епископом Гиппона в\u00a0Северной Африке, написал трактат «О\u00a0граде "
     u"Божием» и\u00a0автобиографическую «Исповедь», в\u00a0которой рассказал о\u00a0своем обращении. "
     u"Его учение о\u00a0благодати и\u00a0предопределении оказало огромное влияние на\u00a0всю "
     u"западную богословскую мысль, от\u00a0схоластики до\u00a0Реформации.",
     {248, 0, 417, 177},
     {8, 8, 409, 161},
     192,
     {u"Максимилиан", u"Августин", u"Антоний"},
     2},
    {u"6. Этот монах кельтского происхождения, выходец из\u00a0Британии, считал спасение целиком "
     u"плодом собственных нравственных усилий человека и\u00a0отрицал, что первородный грех переходит "
     u"по\u00a0наследству всем потомкам Адама. Против него выступил Августин, а\u00a0учение этого "
     u"монаха было осуждено как ересь на\u00a0Третьем Вселенском соборе в\u00a0Эфесе "
     u"в\u00a0431\u00a0году.",
     {248, 8, 417, 161},
     {8, 0, 401, 161},
     200,
     {u"Пелагий", u"Нестор", u"Аларих"},
     1},
    {u"7. Этот богослов, писатель и\u00a0апологет (около\u00a0160\u00a0— после\u00a0220) "
     u"противопоставлял откровение Библии греческой философии. Он\u00a0учил, что верить нужно как раз "
     u"потому, что вера не\u00a0укладывается в\u00a0рамки разума. На\u00a0склоне лет он\u00a0сблизился "
     u"с\u00a0монтанистами и\u00a0порвал с\u00a0Церковью, поскольку считал ее непоследовательной "
     u"и\u00a0в\u00a0аскезе, и\u00a0в\u00a0отношении к\u00a0мученичеству. Кто он?",
     {248, 8, 409, 145},
     {8, 0, 401, 137},
     160,
     {u"Ориген", u"Иустин", u"Тертуллиан"},
     3},
    {u"8. Здание этого типа прямоугольно в\u00a0плане и\u00a0разделено рядами колонн на\u00a0нефы; "
     u"средний неф выше боковых и\u00a0освещается окнами, расположенными над их крышами. "
     u"В\u00a0Древнем Риме такие здания служили для суда и\u00a0торговли, а\u00a0затем, "
     u"с\u00a0IV\u00a0века, стали одним из\u00a0основных типов христианского храма.",
     {248, 8, 417, 129},
     {8, 8, 401, 121},
     152,
     {u"Базилика", u"Готика", u"Абсида"},
     1},
    {u"9. Этот ученик апостола Иоанна Богослова был епископом Смирны в\u00a0Малой Азии. Во\u00a0время "
     u"гонения на\u00a0христиан его арестовали и\u00a0привели к\u00a0проконсулу, который обещал "
     u"отпустить его, если тот похулит Христа. Старец ответил: «Восемьдесят шесть лет я\u00a0служу "
     u"Ему, и\u00a0Он\u00a0ничем не\u00a0обидел меня; как\u00a0же я\u00a0могу хулить Царя моего, "
     u"Спасителя моего?» Тогда его приговорили к\u00a0сожжению заживо. Кто это был?",
     {248, 8, 417, 161},
     {8, 0, 401, 153},
     184,
     {u"Поликарп", u"Антоний ", u"Онисим"},
     1},
    {u"10. Этот патриарх Константинопольский (428–431) подчеркивал человеческую природу во\u00a0Христе "
     u"и\u00a0отказывался называть Деву Марию Богородицей. Его осудил Третий Вселенский собор "
     u"в\u00a0Эфесе в\u00a0431\u00a0году, но\u00a0связанное с\u00a0его именем учение было "
     u"влиятельным на\u00a0Востоке\u00a0— в\u00a0Иране и\u00a0от\u00a0Средней Азии "
     u"до\u00a0Китая\u00a0— вплоть до\u00a0конца XIII\u00a0века.",
     {248, 8, 417, 161},
     {8, 8, 409, 153},
     184,
     {u"Монтан", u"Несторий", u"Аристарх"},
     2},
    {u"11. Так называют дуалистическое религиозное учение поздней античности (I–V\u00a0века\u00a0"
     u"н.\u00a0э.), соединявшее элементы христианства, греческой философии и\u00a0восточных религий. "
     u"Эзотерическое по\u00a0духу, оно претендовало на\u00a0обладание истинным знанием о\u00a0Боге "
     u"и\u00a0о\u00a0последних тайнах мироздания.",
     {248, 8, 417, 137},
     {16, 8, 393, 121},
     160,
     {u"Релятивизм ", u"Агностицизм", u"Гностицизм"},
     3},
    {u"12.Этот святой, один из\u00a0главных Отцов Церкви, с\u00a0398\u00a0года был епископом "
     u"Константинополя. Он\u00a0считается величайшим мастером греческого церковного красноречия, "
     u"и\u00a0проповеди его читают и\u00a0по\u00a0сей день. Его имя носит самая распространенная "
     u"литургия Православной Церкви, которую служат большую часть года. Русская Православная Церковь "
     u"почитает его в\u00a0лике святителей.",
     {248, 8, 417, 169},
     {8, 8, 409, 153},
     192,
     {u"Иоанн Златоуст", u"Иероним", u"Василий Великий"},
     1},
}};

struct Verdict
{
    int lowest;
    QRect textPlace;
    Qt::Alignment alignment;
    const char16_t* text;
    QRect picturePlace;
    const char* picture;
    const char16_t* pictureName;
    const char16_t* pictureDescription;
};

// From the highest scores down.
const std::array<Verdict, 3> verdicts{{
    {12,
     {288, 144, 321, 65},
     Qt::AlignHCenter,
     u"Поздравляем! Вы набрали максимальное количество баллов! Вы очень хорошо знаете историю Церкви!",
     {352, 232, 201, 217},
     ":/assets/clergyman.jpg",
     u"Священник с книгой",
     u"Священник в рясе и шляпе сидит на скамейке и читает красную книгу"},
    {8,
     {296, 144, 321, 81},
     Qt::AlignLeft,
     u"Поздравляем! Вы неплохо знаете историю Церкви!  Но надо стремиться к лучшим результатам.",
     {352, 248, 209, 201},
     ":/assets/graduate.jpg",
     u"Выпускник",
     u"Выпускник в мантии с дипломом в руке подбрасывает шапочку"},
    {0,
     {296, 144, 321, 81},
     Qt::AlignHCenter,
     u"К сожалению, Вы набрали очень мало баллов. Но не огорчайтесь, изучайте историю, и ваши познания будут расти.",
     {352, 248, 209, 201},
     ":/assets/schoolgirl.jpg",
     u"Школьница у доски",
     u"Школьница пишет букву «А» на зелёной доске"},
}};

// Shared by all the windows: QuestionWindow::answer raises it, and the show events of the question
// and results windows read it. Each question window is passed once, so it ends between 0 and 12.
int score = 0;

// A window of the quiz: the side panel with "Выход", "О программе" and the banner, the
// question panel and the score, or, for the results, the score line and the verdict.
class QuizWindow : public QWidget
{
public:
    QuizWindow(const QString& caption, const QPixmap& banner, QWidget* about)
        : QWidget(nullptr, Qt::Window | frameHints), m_centring(this, Centring::Window, false)
    {
        setWindowTitle(caption);
        setFixedSize(679, 505);
        setAutoFillBackground(true);
        // The window's colours, which its controls take but for the few of their own.
        QPalette palette;
        palette.setColor(QPalette::Window, grey);
        palette.setColor(QPalette::WindowText, navy);
        palette.setColor(QPalette::ButtonText, navy);
        setPalette(palette);
        QWidget* side = panel(this, {24, 0, 209, 505}, skyBluePanel());
        QPushButton* exit = button(side, {128, 472, 75, 25}, QStringLiteral("Выход"), faces().button,
                                   QStringLiteral("Закрыть программу"));
        static const QPalette red = colours({QPalette::ButtonText}, Qt::red);
        exit->setPalette(red);
        QPushButton* aboutButton = button(side, {8, 472, 113, 25}, QStringLiteral("О программе"), faces().button,
                                          QStringLiteral("Открыть окно «О программе»"));
        QLabel* image = pictureBox(side, {16, 8, 177, 449}, QStringLiteral("Свиток «Тиверон»"),
                                   QStringLiteral("Свиток с названием викторины, рыба — древний символ христиан, "
                                                  "римский легионер с копьём и щитом и римский амфитеатр"));
        image->setPixmap(banner);
        connect(exit, &QPushButton::clicked, qApp, &QApplication::quit);
        connect(aboutButton, &QPushButton::clicked, about, &QWidget::show);
    }

protected:
    static const QPalette& skyBluePanel()
    {
        static const QPalette made = colours({QPalette::Window}, skyBlue);
        return made;
    }

    void showEvent(QShowEvent* event) override
    {
        m_centring.shown();
        QWidget::showEvent(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        m_centring.drawn();
        QWidget::paintEvent(event);
    }

private:
    Centring m_centring;
};

class QuestionWindow : public QuizWindow
{
public:
    QuestionWindow(const Question& question, int number, const QString& caption, const QPixmap& banner, QWidget* about)
        : QuizWindow(caption, banner, about), m_correct(question.correct)
    {
        setAccessibleName(title + QStringLiteral(", вопрос ") + QString::number(number) + QStringLiteral(" из ") +
                          QString::number(int(questions.size())));
        QWidget* questionPanel = panel(this, question.panelPlace, skyBluePanel());
        m_question = text(questionPanel, question.textPlace, literal(question.text), faces().question);
        const int tops[] = {240, 332, 424};
        const int widths[] = {377, 385, 393};
        for (int i = 0; i < 3; ++i) {
            // A space after a caption is not read out, and not seen.
            m_options[i] = new QRadioButton(literal(question.options[size_t(i)]).trimmed(), this);
            m_options[i]->setGeometry(248, tops[i], widths[i], 17);
            m_options[i]->setFont(faces().question);
            m_options[i]->setAccessibleDescription(QString::number(i + 1) + QStringLiteral(" из 3"));
        }
        QPushButton* next =
            button(this, {568, 472, 89, 25}, QStringLiteral("Дальше"), faces().button,
                   QStringLiteral("Ответить и перейти к следующему окну. Стрелки вверх и вниз выбирают ответ"));
        m_score = text(this, {408, question.scoreTop, 137, 19}, QString(), faces().question);
        m_score->setAccessibleDescription(QStringLiteral("Набрано баллов"));
        connect(next, &QPushButton::clicked, this, &QuestionWindow::answer);
    }

    // Must be called with a window before this one can be answered, as answer() uses the pointer
    // unchecked. Ownership stays with main.
    void setNext(QWidget* next) { m_next = next; }

protected:
    void showEvent(QShowEvent* event) override
    {
        m_score->setText(scoreText(score));
        // What a screen reader reads as the window becomes active: the question, the answers
        // to choose from and the score.
        setAccessibleDescription(m_question->text().trimmed() + QStringLiteral(" Варианты ответа: ") +
                                 m_options[0]->text() + QStringLiteral(", ") + m_options[1]->text() +
                                 QStringLiteral(", ") + m_options[2]->text() + QStringLiteral(". ") + m_score->text() +
                                 QStringLiteral(". Чтобы выбрать ответ, нажмите Tab два раза, затем стрелку."));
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
    QLabel* m_question = nullptr;
    std::array<QRadioButton*, 3> m_options{};
    QLabel* m_score = nullptr;
    // Not owned; the last question points to the results window.
    QWidget* m_next = nullptr;
};

class ResultsWindow : public QuizWindow
{
public:
    ResultsWindow(const QString& caption, const QPixmap& banner, QWidget* about) : QuizWindow(caption, banner, about)
    {
        setAccessibleName(title + QStringLiteral(", итоги"));
        QWidget* scorePanel = panel(this, {248, 8, 417, 129}, skyBluePanel());
        m_line = text(scorePanel, {24, 24, 142, 31}, QStringLiteral("Вы набрали:"), faces().scoreLine);
        m_line->setWordWrap(false);
        m_score = text(scorePanel, {176, 23, 201, 26}, QString(), faces().scoreLine);
        m_score->setWordWrap(false);
        m_score->setAccessibleDescription(QStringLiteral("Набрано баллов"));
        for (const Verdict& verdict : verdicts) {
            QLabel* words = text(this, verdict.textPlace, literal(verdict.text), faces().question, verdict.alignment);
            words->hide();
            QLabel* image = pictureBox(this, verdict.picturePlace, literal(verdict.pictureName),
                                       literal(verdict.pictureDescription));
            image->hide();
            m_verdicts.push_back({words, image});
        }
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        m_score->setText(scoreText(score));
        // Only the verdict for the score is shown, and only its picture decoded.
        for (size_t i = 0; i < verdicts.size(); ++i) {
            if (score >= verdicts[i].lowest) {
                m_verdicts[i].first->show();
                m_verdicts[i].second->setPixmap(picture(verdicts[i].picture));
                m_verdicts[i].second->show();
                // What a screen reader reads as the window becomes active.
                setAccessibleDescription(m_line->text() + QLatin1Char(' ') + m_score->text() + QStringLiteral(". ") +
                                         m_verdicts[i].first->text().trimmed());
                break;
            }
        }
        QuizWindow::showEvent(event);
    }

private:
    QLabel* m_line = nullptr;
    QLabel* m_score = nullptr;
    std::vector<std::pair<QLabel*, QLabel*>> m_verdicts;
};

class AboutWindow : public QWidget
{
public:
    AboutWindow() : QWidget(nullptr, Qt::Dialog | frameHints), m_centring(this, Centring::Dialog, true)
    {
        setWindowTitle(QStringLiteral("О программе"));
        setFixedSize(363, 519);
        setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, skyBlue);
        palette.setColor(QPalette::WindowText, blue);
        palette.setColor(QPalette::ButtonText, blue);
        setPalette(palette);
        // Two raised bevels, one inside the other, their shadow in the classic grey.
        auto* frame = new QFrame(this);
        frame->setPalette(colours({QPalette::Dark}, QColor(128, 128, 128)));
        frame->setGeometry(8, 8, 345, 465);
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        frame->setLineWidth(2);
        m_logo = pictureBox(frame, {47, 12, 250, 41}, QStringLiteral("Логотип ORVANTEL"));
        m_logo->setAlignment(Qt::AlignCenter);
        m_name = text(frame, {104, 75, 133, 21}, QStringLiteral("Тиверон "), faces().productName, Qt::AlignHCenter);
        m_name->setPalette(colours({QPalette::WindowText}, navy));
        text(frame, {64, 114, 216, 39},
             QStringLiteral("Программа создана  Андреем Соколовым специально для посетителей сайта    ORVANTEL ."),
             faces().credit, Qt::AlignHCenter);
        QLabel* emblem = pictureBox(frame, {164, 168, 16, 16}, QStringLiteral("Эмблема ORVANTEL"));
        emblem->setPixmap(QPixmap::fromImage(assets::emblem()));
        text(frame, {56, 199, 233, 33},
             QStringLiteral("Эта программа распространяется по принципу  \"as is\" (\"как есть\").  "), faces().terms,
             Qt::AlignHCenter);
        text(frame, {73, 241, 199, 89}, QStringLiteral(" "), faces().terms, Qt::AlignHCenter);
        text(frame, {72, 342, 201, 83}, QStringLiteral("         "), faces().terms, Qt::AlignHCenter);
        QPushButton* link =
            button(frame, {76, 429, 193, 25}, QStringLiteral("Перейти на сайт ORVANTEL "), faces().link,
                   QStringLiteral("Открыть ") + siteAddress + QStringLiteral(" в браузере и закрыть это окно"));
        // The button draws its own bevel in the style's shadow, not the panel's.
        link->setPalette(colours({QPalette::Dark}, QApplication::palette().color(QPalette::Dark)));
        QPushButton* ok = button(this, {143, 484, 75, 25}, QStringLiteral("OK"), QApplication::font());
        ok->setPalette(colours({QPalette::ButtonText}, Qt::black));
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QWidget::close);
        connect(link, &QPushButton::clicked, this, [this] {
            QDesktopServices::openUrl(QUrl(siteAddress));
            close();
        });
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        m_centring.shown();
        if (m_logo->pixmap().isNull()) {
            m_logo->setPixmap(picture(":/assets/logo.jpg"));
            // The title is as wide and high as its text, from where it starts: measured when
            // it is first shown, which is when its face is first needed.
            const QFontMetrics metrics(m_name->font());
            const QRect bounds = metrics.boundingRect(QRect(0, 0, m_name->width(), 1 << 20),
                                                      Qt::AlignHCenter | Qt::TextWordWrap, m_name->text());
            m_name->resize(bounds.width(), std::max(bounds.height(), metrics.height()));
        }
        QWidget::showEvent(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        m_centring.drawn();
        QWidget::paintEvent(event);
    }

private:
    Centring m_centring;
    QLabel* m_logo = nullptr;
    QLabel* m_name = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tiveron"));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.orvantel.Tiveron"));
    QStyle* style = QStyleFactory::create(QStringLiteral("Windows"));
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    QApplication::setWindowIcon(assets::programIcon());
    QApplication::setFont(faces().credit);

    const QPixmap banner = picture(":/assets/banner.jpg");
    AboutWindow about;
    std::vector<QuestionWindow*> chain;
    for (const Question& question : questions)
        chain.push_back(new QuestionWindow(question, int(chain.size()) + 1, chain.empty() ? firstCaption : laterCaption,
                                           banner, &about));
    auto* results = new ResultsWindow(laterCaption, banner, &about);
    for (size_t i = 0; i < chain.size(); ++i)
        chain[i]->setNext(i + 1 < chain.size() ? static_cast<QWidget*>(chain[i + 1]) : results);

    chain.front()->show();
    const int status = QApplication::exec();
    for (QuestionWindow* window : chain)
        delete window;
    delete results;
    return status;
}
