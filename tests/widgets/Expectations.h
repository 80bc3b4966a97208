#pragma once

#include "toolkit/windows/Form.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

// The tests' own table of what the windows are meant to be, read from the file the Python
// tests read as well. It is kept apart from the program on purpose: a wrong correct option,
// order or place in the program shows up as a difference from it.
namespace expectations {

// One question window of the quiz's chain.
struct Question
{
    QString name;
    tk::Form** window;
    int correct; // 1 to 3, top to bottom
    QString opening;
    int length; // of the question text, in characters
    QStringList options;
    QRect box;   // the question text's box, in Panel2
    QRect panel; // Panel2
    int scoreTop;
};

// One control of a window's layout, at 96 dpi, relative to its parent; "client" is the
// window itself.
struct Place
{
    QString name;
    QString parent;
    QRect place;
};

// The question windows in the order they are asked.
const std::vector<Question>& chain();

// The window that follows the last question.
tk::Form** results();

// The window after the chain's `position` (from 0): the next question, or the results.
tk::Form** successor(std::size_t position);

// The layout of the window of that name ("Form1", "Form15", "AboutBox"), parents first.
const std::vector<Place>& layout(const QString& window);

// The place of one control of that window's layout.
QRect place(const QString& window, const QString& control);

// The control of `form` the layout names; the window itself for "client". Fails the test
// run for a name it does not know.
QWidget* control(tk::Form* form, const QString& name);

// Compares `form` with the window's layout in the table: the client's size, and each
// control's parent and place; with `shown`, each control must be visible as well. A
// difference fails the current test; the caller checks QTest::currentTestFailed().
void compareLayout(tk::Form* form, const QString& window, bool shown = false);

} // namespace expectations
