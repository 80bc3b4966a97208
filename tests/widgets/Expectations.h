// SPDX-License-Identifier: MIT
#pragma once

#include "quiz/Unit1.h"
#include "toolkit/controls/Label.h"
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
    QString name; // of its window
    int correct;  // 1 to 3, top to bottom
    QString opening;
    int length; // of the question text, in characters
    QStringList options;
    QRect box;   // the question text's box, in Panel2
    QRect panel; // Panel2
    int scoreTop;

    // The program's window of this question.
    TForm1* form() const;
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
TForm1* results();

// The window after the chain's `position` (from 0): the next question, or the results.
TForm1* successor(std::size_t position);

// The layout of the window of that name ("Form1", "Form15", "AboutBox"), parents first.
const std::vector<Place>& layout(const QString& window);

// The place of one control of that window's layout.
QRect place(const QString& window, const QString& control);

// The control of `form` the layout names, found by its object name; the window itself for
// "client". Fails the test run for a name the window has no control of.
QWidget* control(tk::Form* form, const QString& name);

// Compares a label that sizes itself to its text with the table: the text it shows, and the
// size it has once fitted at `dpi` (96 or 144). A difference fails the current test; the
// caller checks QTest::currentTestFailed().
void compareFitted(const tk::Label* label, double dpi);

// Compares `form` with the window's layout in the table: the client's size, and each
// control's parent and place; with `shown`, each control must be visible as well. A
// difference fails the current test; the caller checks QTest::currentTestFailed().
void compareLayout(tk::Form* form, const QString& window, bool shown = false);

} // namespace expectations
