#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

namespace tk {

// The accessible names and descriptions given to a window and its controls while nobody
// can reach the window: hidden and without its native window. Qt tells assistive technology
// of every such text it is given, and makes the control's accessible interface to do so,
// whether or not anyone listens; the windows are built with all their texts at start, and
// all but the first stay hidden. The window keeps them here and hands them to Qt when it is
// prepared for showing or shown, before its native window is made.
class WaitingAccessibleTexts
{
public:
    enum class Kind { Name, Description };

    // Keeps `text` for `widget`, in place of one it kept before.
    void keep(QWidget* widget, Kind kind, const QString& text);
    // Forgets what was kept for `widget`, if anything.
    void forget(const QWidget* widget, Kind kind);
    // What is kept for `widget`, or nullptr.
    const QString* find(const QWidget* widget, Kind kind) const;
    // Hands every kept text to Qt, in the order given, and keeps nothing more. A widget
    // deleted meanwhile is passed over.
    void apply();

private:
    struct Entry
    {
        QPointer<QWidget> widget;
        Kind kind;
        QString text;
    };

    static bool matches(const Entry& entry, const QWidget* widget, Kind kind);

    std::vector<Entry> m_entries;
};

} // namespace tk
