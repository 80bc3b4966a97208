#pragma once

#include <QString>

class QAbstractButton;

namespace tk {

// The caption of a button or option whose window nobody can reach yet: hidden and without
// its native window. Qt tells assistive technology of every caption it is given, and makes
// the button's accessible interface to do so, whether or not anyone listens; the windows
// are built with all their captions at start, and all but the first stay hidden. Such a
// caption is kept here and handed to Qt when the window is prepared for showing or shown,
// whichever comes first, before it is painted.
class PendingCaption
{
public:
    // Gives `button` its caption now if its window is shown or has its native window;
    // keeps it for later otherwise.
    void set(QAbstractButton* button, const QString& caption);
    // Hands a kept caption to Qt; nothing if none waits.
    void apply(QAbstractButton* button);
    // The button's caption, whether it waits or not.
    QString of(const QAbstractButton* button) const;
    bool isPending() const { return m_pending; }

private:
    QString m_caption;
    bool m_pending = false;
};

} // namespace tk
