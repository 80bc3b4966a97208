// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QAbstractButton;

namespace tk {

// The caption of a button or option as the program gives it. Qt's text holds it without
// its outer spaces, which is what screen readers read for the control; the spaces are
// drawn, for a caption is drawn as given. Where Qt's text is set some other way
// (QAbstractButton::setText), that text is drawn and read as it is.
class Caption
{
public:
    // Held back while nobody can reach the button's window (see HeldWork).
    void set(QAbstractButton* button, const QString& caption);
    // The caption the button has, or will have once its window can be reached.
    QString of(const QAbstractButton* button) const;
    // What the button draws: its text as Qt holds it now, with the outer spaces given.
    QString drawn(const QAbstractButton* button) const;

private:
    QString withSpaces(const QString& text) const;

    QString m_given;
};

} // namespace tk
