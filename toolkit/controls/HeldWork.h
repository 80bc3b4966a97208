// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace tk {

// Whether anyone, the user or assistive technology, can reach `window` yet: it is shown, or
// it has its native window, made when it was prepared for showing. Everything that holds
// work back until then asks this, and nothing else decides it.
bool isWithinReach(const QWidget* window);

// The work given to the controls of one window while nobody can reach it, held back until
// the window is prepared for showing or shown. Qt tells assistive technology of every caption,
// accessible name and description it is given, and makes the control's accessible interface
// to do so, whether or not anyone listens; measuring a text loads its font's face. The
// windows are built with all their texts at start and all but the first stay hidden, so
// that work waits here.
//
// A window holds work only where it has a HeldWork of its own (the program's windows keep
// one as a member); the controls of any other window do their work at once.
//
// The rule, for anyone adding a control to a window built hidden:
//   - texts given through the toolkit's setters wait until the window is prepared or shown;
//   - Qt's own setters act at once;
//   - whatever is set last wins.
// For example, on a window that is built hidden:
//     next->setCaption("Дальше"); // held until the window is prepared or shown
//     next->setText("Далее");     // Qt's own setter: at once, and the held caption is dropped
//     next->setCaption("Вперёд"); // held again; the window shows "Вперёд" once it can be reached
//
// How: work is kept per control and kind, the last given winning, and done in the order it
// was given. Where the control's text in Qt (QAbstractButton::setText,
// QWidget::setAccessibleName, QWidget::setAccessibleDescription) has changed since the
// toolkit's text was held, Qt's value stands and the held one is dropped.
class HeldWork
{
public:
    // Texts given to Qt (a button's caption, an accessible name or description), and work a
    // control or window does itself (an auto-size label fitting its text, a window giving its
    // default button the outline, which Qt tells assistive technology of).
    enum class Kind { Caption, AccessibleName, AccessibleDescription, Fit, Outline };

    // Makes `window` hold the work given to its controls while nobody can reach it, for as
    // long as this object lives.
    explicit HeldWork(QWidget* window);
    ~HeldWork();
    HeldWork(const HeldWork&) = delete;
    HeldWork& operator=(const HeldWork&) = delete;

    // Gives `control` a text of `kind`: a button's caption (Qt's text), or its accessible
    // name or description. At once where its window can be reached or holds no work.
    static void setText(QWidget* control, Kind kind, const QString& text);
    // The text of `kind` that `control` has, or will have once its window can be reached.
    static QString text(const QWidget* control, Kind kind);

    // Does `work` of `kind` (Fit, Outline) for `control` now, or holds it back as setText
    // holds texts.
    static void doOrHold(QWidget* control, Kind kind, std::function<void()> work);
    // Does the work of `kind` held for `control` now, if any is held.
    static void doNow(QWidget* control, Kind kind);

    // Whether work of `kind` is held for `control`. Only the tests ask: that a fit still
    // waits shows nowhere else, for a label may already have the size its fit would give.
    static bool isHeld(const QWidget* control, Kind kind);

    // Does everything held for this window, in the order it was given, and holds nothing
    // more. A control deleted meanwhile is passed over.
    void release();

private:
    struct Work
    {
        QPointer<QWidget> control;
        Kind kind;
        QString text;
        QString qtText; // Qt's own text of the control when this text was held
        std::function<void()> work;
    };

    // The work of `control`'s window, where it holds work and nobody can reach it yet.
    static HeldWork* holding(const QWidget* control);
    // The work of `kind` held for `control`, if any; take() also removes it.
    static const Work* held(const QWidget* control, Kind kind);
    static std::optional<Work> take(const QWidget* control, Kind kind);
    static HeldWork* of(const QWidget* window);
    static QString qtText(const QWidget* control, Kind kind);
    static void giveQt(QWidget* control, Kind kind, const QString& text);

    using WorkList = std::vector<Work>;

    WorkList::iterator find(const QWidget* control, Kind kind);
    void hold(Work work);
    static bool isText(Kind kind)
    {
        return kind == Kind::Caption || kind == Kind::AccessibleName || kind == Kind::AccessibleDescription;
    }
    // Whether Qt's own setter changed the control's text after `work` was held.
    static bool isOverridden(const Work& work);

    const QWidget* m_window;
    WorkList m_work;
};

} // namespace tk
