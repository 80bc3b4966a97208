// SPDX-License-Identifier: MIT
#include "Expectations.h"

#include "ProgramFixture.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace expectations {

namespace {

// Reads a JSON file once and turns its sections into typed rows that tests compare live windows
// with. The parsed object, the question chain and each window's layout are built on first use and
// kept in function statics, so later calls don't parse again. Lookups go from table() through
// chain() or layout() to the comparison functions at the end. A table that can't be read, or lacks
// a requested layout, place or fitted size, aborts the run through qFatal, while a differing
// window fails only the current test.
const QJsonObject& table()
{
    static const QJsonObject object = [] {
        QFile file(QStringLiteral(EXPECTATIONS_FILE));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read the table of expectations %s", EXPECTATIONS_FILE);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        // A parse error leaves the document null, so this one check catches malformed JSON as well
        // as a top level that is not an object.
        if (!document.isObject())
            qFatal("the table of expectations is not valid: %s", qPrintable(error.errorString()));
        return document.object();
    }();
    return object;
}

// Takes x, y, width, height in that order: [8, 16, 100, 20] is 100 wide and 20 high at (8, 16).
// Missing or non-numeric entries read as 0 without an error.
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
            // The values follow the field order of Question; swapping two of the same type, such
            // as box and panel, would still compile.
            rows.push_back(
                {name, step.value(QStringLiteral("correct")).toInt(), step.value(QStringLiteral("opening")).toString(),
                 step.value(QStringLiteral("length")).toInt(), options, rectOf(step.value(QStringLiteral("box"))),
                 rectOf(step.value(QStringLiteral("panel"))), step.value(QStringLiteral("score_top")).toInt()});
        }
        return rows;
    }();
    return questions;
}

// Looked up on each call, because the cached rows outlive a restart of the program and its windows
// don't.
TForm1* Question::form() const
{
    return quizForm(name);
}

TForm1* results()
{
    return quizForm(table().value(QStringLiteral("results")).toString());
}

TForm1* successor(std::size_t position)
{
    // With three questions, position 1 gives the third window and position 2 gives the results.
    return position + 1 < chain().size() ? chain()[position + 1].form() : results();
}

const std::vector<Place>& layout(const QString& window)
{
    static QHash<QString, std::vector<Place>> layouts;
    if (!layouts.contains(window)) {
        const QJsonValue rows = table().value(QStringLiteral("layouts")).toObject().value(window);
        // An absent layout stops the run here; otherwise compareLayout would loop over no rows and
        // pass.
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
    return name == QLatin1String("client") ? form : childNamed(form, name);
}

void compareFitted(const tk::Label* label, double dpi)
{
    const QString window = label->window()->objectName();
    const QJsonObject row = table()
                                .value(QStringLiteral("fitted"))
                                .toObject()
                                .value(window)
                                .toObject()
                                .value(label->objectName())
                                .toObject();
    // The keys are the dpi in plain digits: 96.0 becomes "96". A gap at any level above yields an
    // empty array, which the size check catches.
    const QJsonArray size = row.value(QString::number(dpi)).toArray();
    if (size.size() != 2)
        qFatal("the table of expectations has no fitted size of %s in %s at %g dpi", qPrintable(label->objectName()),
               qPrintable(window), dpi);
    QCOMPARE(label->text(), row.value(QStringLiteral("text")).toString());
    QCOMPARE(label->size(), QSize(size.at(0).toInt(), size.at(1).toInt()));
}

void compareLayout(tk::Form* form, const QString& window, bool shown)
{
    for (const Place& row : layout(window)) {
        QWidget* found = control(form, row.name);
        // The window's own row holds only a size to compare; its parent, position and visibility
        // are skipped.
        if (row.name == QLatin1String("client")) {
            QCOMPARE(found->size(), row.place.size());
            continue;
        }
        // Geometry is relative to the parent, so the parent is checked first.
        QVERIFY2(found->parentWidget() == control(form, row.parent), qPrintable(row.name));
        QVERIFY2(found->geometry() == row.place, qPrintable(row.name));
        if (shown)
            QVERIFY2(found->isVisible(), qPrintable(row.name));
    }
}

} // namespace expectations
