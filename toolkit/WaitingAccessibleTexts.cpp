#include "toolkit/WaitingAccessibleTexts.h"

#include <algorithm>
#include <utility>

namespace tk {

bool WaitingAccessibleTexts::matches(const Entry& entry, const QWidget* widget, Kind kind)
{
    // A deleted widget's entry holds a null pointer, so it never matches a new widget made
    // at the same address.
    return entry.kind == kind && entry.widget && entry.widget.data() == widget;
}

void WaitingAccessibleTexts::keep(QWidget* widget, Kind kind, const QString& text)
{
    const auto entry =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return matches(e, widget, kind); });
    if (entry != m_entries.end())
        entry->text = text;
    else
        m_entries.push_back({widget, kind, text});
}

void WaitingAccessibleTexts::forget(const QWidget* widget, Kind kind)
{
    std::erase_if(m_entries, [&](const Entry& e) { return matches(e, widget, kind); });
}

const QString* WaitingAccessibleTexts::find(const QWidget* widget, Kind kind) const
{
    const auto entry =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return matches(e, widget, kind); });
    return entry != m_entries.end() ? &entry->text : nullptr;
}

void WaitingAccessibleTexts::apply()
{
    // Taken out first: what Qt does with a text must not find it still waiting.
    const std::vector<Entry> entries = std::exchange(m_entries, {});
    for (const Entry& entry : entries) {
        if (!entry.widget)
            continue;
        // Qt tells of a text even where it is the one the widget has.
        if (entry.kind == Kind::Name && entry.widget->accessibleName() != entry.text)
            entry.widget->setAccessibleName(entry.text);
        else if (entry.kind == Kind::Description && entry.widget->accessibleDescription() != entry.text)
            entry.widget->setAccessibleDescription(entry.text);
    }
}

} // namespace tk
