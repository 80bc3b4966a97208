// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QWidget>

namespace tk {

// A coloured rectangle that holds other controls, with optional raised classic bevels.
class Panel : public QWidget
{
    Q_OBJECT

public:
    enum class Bevel { None, Raised };

    Panel(QWidget* parent, int left, int top, int width, int height);

    void setColour(const QColor& colour);
    QColor colour() const;
    void setBevels(Bevel outer, Bevel inner);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bevel m_outer = Bevel::None;
    Bevel m_inner = Bevel::None;
    QColor m_colour;
};

} // namespace tk
