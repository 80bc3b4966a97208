// SPDX-License-Identifier: MIT
#include "toolkit/controls/HeldWork.h"

#include <QAbstractButton>
#include <QHash>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <utility>

namespace tk {

bool isWithinReach(const QWidget* window)
{
    return window->isVisible() || window->testAttribute(Qt::WA_WState_Created);
}

namespace {

// The windows that hold work, each with its own HeldWork.
QHash<const QWidget*, HeldWork*>& holders()
{
    static QHash<const QWidget*, HeldWork*> windows;
    return windows;
}

} // namespace

HeldWork::HeldWork(QWidget* window) : m_window(window)
{
    holders().insert(window, this);
}

HeldWork::~HeldWork()
{
    holders().remove(m_window);
}

HeldWork* HeldWork::of(const QWidget* window)
{
    return holders().value(window);
}

HeldWork* HeldWork::holding(const QWidget* control)
{
    const QWidget* window = control->window();
    return isWithinReach(window) ? nullptr : of(window);
}

QString HeldWork::qtText(const QWidget* control, Kind kind)
{
    switch (kind) {
    case Kind::Caption:
        if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            return button->text();
        return {};
    case Kind::AccessibleName:
        return control->accessibleName();
    case Kind::AccessibleDescription:
        return control->accessibleDescription();
    case Kind::Fit:
    case Kind::Outline:
        break;
    }
    return {};
}

void HeldWork::giveQt(QWidget* control, Kind kind, const QString& text)
{
    // Qt tells assistive technology of a text even where it is the one the control has.
    if (text == qtText(control, kind))
        return;
    switch (kind) {
    case Kind::Caption:
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(text);
        break;
    case Kind::AccessibleName:
        control->setAccessibleName(text);
        break;
    case Kind::AccessibleDescription:
        control->setAccessibleDescription(text);
        break;
    case Kind::Fit:
    case Kind::Outline:
        break;
    }
}

HeldWork::WorkList::iterator HeldWork::find(const QWidget* control, Kind kind)
{
    // A deleted control's work holds a null pointer, so it never matches a new control made
    // at the same address.
    return std::find_if(m_work.begin(), m_work.end(),
                        [&](const Work& w) { return w.kind == kind && w.control && w.control.data() == control; });
}

void HeldWork::hold(Work work)
{
    // Work given again replaces what was held, in its place. A window's controls hold a dozen
    // pieces of work or so: room for them is made once, and given back when they are done.
    if (const auto held = find(work.control.data(), work.kind); held != m_work.end()) {
        *held = std::move(work);
        return;
    }
    if (m_work.empty())
        m_work.reserve(16);
    m_work.push_back(std::move(work));
}

bool HeldWork::isOverridden(const Work& work)
{
    return isText(work.kind) && qtText(work.control.data(), work.kind) != work.qtText;
}

const HeldWork::Work* HeldWork::held(const QWidget* control, Kind kind)
{
    HeldWork* store = of(control->window());
    if (!store || store->m_work.empty())
        return nullptr;
    const auto work = store->find(control, kind);
    return work != store->m_work.end() ? &*work : nullptr;
}

std::optional<HeldWork::Work> HeldWork::take(const QWidget* control, Kind kind)
{
    HeldWork* store = of(control->window());
    if (!store || store->m_work.empty())
        return std::nullopt;
    const auto work = store->find(control, kind);
    if (work == store->m_work.end())
        return std::nullopt;
    Work taken = std::move(*work);
    store->m_work.erase(work);
    return taken;
}

void HeldWork::setText(QWidget* control, Kind kind, const QString& text)
{
    if (HeldWork* store = holding(control)) {
        store->hold({control, kind, text, qtText(control, kind), {}});
        return;
    }
    // A window whose native window was made some other way than by preparing or showing it
    // may still hold an older text: it must not replace this one later.
    take(control, kind);
    giveQt(control, kind, text);
}

QString HeldWork::text(const QWidget* control, Kind kind)
{
    if (const Work* work = held(control, kind); work && !isOverridden(*work))
        return work->text;
    return qtText(control, kind);
}

void HeldWork::doOrHold(QWidget* control, Kind kind, std::function<void()> work)
{
    if (HeldWork* store = holding(control)) {
        store->hold({control, kind, {}, {}, std::move(work)});
        return;
    }
    take(control, kind);
    work();
}

void HeldWork::doNow(QWidget* control, Kind kind)
{
    if (const std::optional<Work> work = take(control, kind))
        work->work();
}

bool HeldWork::isHeld(const QWidget* control, Kind kind)
{
    const Work* work = held(control, kind);
    return work && !isOverridden(*work);
}

void HeldWork::release()
{
    // Taken out first: what Qt does with a text must not find it still held.
    const WorkList work = std::exchange(m_work, {});
    for (const Work& w : work) {
        if (!w.control || isOverridden(w))
            continue;
        if (isText(w.kind))
            giveQt(w.control.data(), w.kind, w.text);
        else
            w.work();
    }
}

} // namespace tk
