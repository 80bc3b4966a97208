#include "Expectations.h"

#include "app/Unit2.h"
#include "quiz/Forms.h"
#include "quiz/Unit1.h"
#include "results/Unit15.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <utility>

namespace expectations {

namespace {

// The program's windows by the names the table uses.
tk::Form** windowNamed(const QString& name)
{
    static const std::pair<const char*, tk::Form**> windows[] = {
        {"Form1", &Form1},   {"AboutBox", &AboutBox}, {"Form3", &Form3},   {"Form4", &Form4},   {"Form5", &Form5},
        {"Form6", &Form6},   {"Form7", &Form7},       {"Form8", &Form8},   {"Form9", &Form9},   {"Form10", &Form10},
        {"Form11", &Form11}, {"Form12", &Form12},     {"Form13", &Form13}, {"Form15", &Form15},
    };
    for (const auto& [known, window] : windows) {
        if (name == QLatin1String(known))
            return window;
    }
    qFatal("the table of expectations names an unknown window %s", qPrintable(name));
}

const QJsonObject& table()
{
    static const QJsonObject object = [] {
        QFile file(QStringLiteral(EXPECTATIONS_FILE));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read the table of expectations %s", EXPECTATIONS_FILE);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        if (!document.isObject())
            qFatal("the table of expectations is not valid: %s", qPrintable(error.errorString()));
        return document.object();
    }();
    return object;
}

QRect rectOf(const QJsonValue& value)
{
    const QJsonArray a = value.toArray();
    return QRect(a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt(), a.at(3).toInt());
}

} // namespace

const std::vector<Question>& chain()
{
    static const std::vector<Question> questions = [] {
        std::vector<Question> rows;
        for (const QJsonValue& value : table().value(QStringLiteral("chain")).toArray()) {
            const QJsonObject step = value.toObject();
            QStringList options;
            for (const QJsonValue& option : step.value(QStringLiteral("options")).toArray())
                options << option.toString();
            const QString name = step.value(QStringLiteral("window")).toString();
            rows.push_back({name, windowNamed(name), step.value(QStringLiteral("correct")).toInt(),
                            step.value(QStringLiteral("opening")).toString(),
                            step.value(QStringLiteral("length")).toInt(), options,
                            rectOf(step.value(QStringLiteral("box"))), rectOf(step.value(QStringLiteral("panel"))),
                            step.value(QStringLiteral("score_top")).toInt()});
        }
        return rows;
    }();
    return questions;
}

tk::Form** results()
{
    return windowNamed(table().value(QStringLiteral("results")).toString());
}

tk::Form** successor(std::size_t position)
{
    return position + 1 < chain().size() ? chain()[position + 1].window : results();
}

const std::vector<Place>& layout(const QString& window)
{
    static QHash<QString, std::vector<Place>> layouts;
    if (!layouts.contains(window)) {
        const QJsonValue rows = table().value(QStringLiteral("layouts")).toObject().value(window);
        if (!rows.isArray())
            qFatal("the table of expectations has no layout of %s", qPrintable(window));
        std::vector<Place> places;
        for (const QJsonValue& value : rows.toArray()) {
            const QJsonObject row = value.toObject();
            places.push_back({row.value(QStringLiteral("name")).toString(),
                              row.value(QStringLiteral("parent")).toString(),
                              rectOf(row.value(QStringLiteral("place")))});
        }
        layouts.insert(window, places);
    }
    return layouts[window];
}

QRect place(const QString& window, const QString& control)
{
    for (const Place& row : layout(window)) {
        if (row.name == control)
            return row.place;
    }
    qFatal("the table of expectations has no %s in %s", qPrintable(control), qPrintable(window));
}

QWidget* control(tk::Form* form, const QString& name)
{
    if (name == QLatin1String("client"))
        return form;
    QHash<QString, QWidget*> controls;
    if (auto* about = dynamic_cast<TAboutBox*>(form)) {
        controls = {{"Panel1", about->Panel1},           {"Image1", about->Image1},
                    {"ProductName", about->ProductName}, {"Label1", about->Label1},
                    {"Image2", about->Image2},           {"StaticText1", about->StaticText1},
                    {"StaticText2", about->StaticText2}, {"StaticText3", about->StaticText3},
                    {"BitBtn1", about->BitBtn1},         {"OKButton", about->OKButton}};
    }
    if (auto* question = dynamic_cast<TForm1*>(form)) {
        controls = {{"Panel1", question->Panel1},
                    {"BitBtn1", question->BitBtn1},
                    {"BitBtn2", question->BitBtn2},
                    {"Image1", question->Image1},
                    {"Panel2", question->Panel2},
                    {"RadioButton1", question->RadioButton1},
                    {"RadioButton2", question->RadioButton2},
                    {"RadioButton3", question->RadioButton3},
                    {"BitBtn3", question->BitBtn3},
                    {"StaticText1", question->StaticText1},
                    {"Label7", question->Label7}};
    }
    if (auto* results = dynamic_cast<TForm15*>(form)) {
        controls.insert({{"Label5", results->Label5},
                         {"Label4", results->Label4},
                         {"StaticText2", results->StaticText2},
                         {"StaticText3", results->StaticText3},
                         {"StaticText4", results->StaticText4},
                         {"Image2", results->Image2},
                         {"Image3", results->Image3},
                         {"Image4", results->Image4}});
    }
    QWidget* found = controls.value(name);
    if (!found)
        qFatal("the table of expectations names an unknown control %s", qPrintable(name));
    return found;
}

void compareLayout(tk::Form* form, const QString& window, bool shown)
{
    for (const Place& row : layout(window)) {
        QWidget* found = control(form, row.name);
        if (row.name == QLatin1String("client")) {
            QCOMPARE(found->size(), row.place.size());
            continue;
        }
        QVERIFY2(found->parentWidget() == control(form, row.parent), qPrintable(row.name));
        QVERIFY2(found->geometry() == row.place, qPrintable(row.name));
        if (shown)
            QVERIFY2(found->isVisible(), qPrintable(row.name));
    }
}

} // namespace expectations
