// SPDX-License-Identifier: MIT
#include "app/Unit2.h"

#include "assets/Emblem.h"
#include "quiz/SiteAddress.h"
#include "quiz/Title.h"
#include "toolkit/controls/AccessibleTexts.h"
#include "toolkit/platform/Fonts.h"
#include "toolkit/platform/Shell.h"
#include "toolkit/platform/SystemColors.h"

namespace {

// The runs of two and four spaces, and the space before the full stop, are the line as it
// has always read; they are kept on purpose.
const QString creditLine = QStringLiteral("Программа создана  ") + QStringLiteral("Андреем Соколовым") +
                           QStringLiteral(" специально для посетителей сайта    ORVANTEL .");

tk::StaticText* makeTerms(QWidget* parent, QRect place, const QString& text)
{
    auto* terms = new tk::StaticText(parent, place.x(), place.y(), place.width(), place.height());
    terms->setFont(tk::makeFont(QStringLiteral("Times New Roman"), 13));
    terms->setTextColour(tk::blue);
    terms->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    terms->setWordWrap(true);
    terms->setText(text);
    return terms;
}

} // namespace

TAboutBox::TAboutBox() : tk::Form(363, 519, Frame::Dialog, Position::ScreenCentre)
{
    setCaption(QStringLiteral("О программе"));
    setColour(tk::activeCaptionGradient());

    Panel1 = new tk::Panel(this, 8, 8, 345, 465);
    Panel1->setColour(tk::skyBlue);
    Panel1->setBevels(tk::Panel::Bevel::Raised, tk::Panel::Bevel::Raised);

    Image1 = new tk::PictureBox(Panel1, 47, 12, 250, 41);
    Image1->setPicture(tk::Picture::fromResource(QStringLiteral(":/assets/logo.jpg")));
    Image1->setCentred(true);
    tk::setAccessibleName(Image1, QStringLiteral("Логотип ORVANTEL"));

    ProductName = new tk::Label(Panel1, 104, 75, 133, 21);
    ProductName->setFont(tk::makeFont(QStringLiteral("Times New Roman"), 19));
    ProductName->setTextColour(tk::navy);
    ProductName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ProductName->setWordWrap(true);
    ProductName->setText(Title + QStringLiteral(" "));
    ProductName->setAutoSize(true);

    Label1 = new tk::Label(Panel1, 64, 114, 216, 39);
    Label1->setFont(tk::makeFont(QStringLiteral("MS Sans Serif"), 11));
    Label1->setTextColour(tk::blue);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label1->setText(creditLine);

    Image2 = new tk::PictureBox(Panel1, 164, 168, 16, 16);
    Image2->setPicture(tk::Picture::fromPixels(assets::emblem()));
    tk::setAccessibleName(Image2, QStringLiteral("Эмблема ORVANTEL"));

    // The double spaces inside and after the terms are kept as written, on purpose.
    StaticText1 = makeTerms(Panel1, {56, 199, 233, 33},
                            QStringLiteral("Эта программа распространяется по принципу  \"as is\" (\"как есть\").  "));
    StaticText2 = makeTerms(Panel1, {73, 241, 199, 89}, QStringLiteral(" "));
    // Nine spaces and no words: the box is kept, blank, as the window has always had it.
    StaticText3 = makeTerms(Panel1, {72, 342, 201, 83}, QStringLiteral("         "));

    BitBtn1 = new tk::Button(Panel1, 76, 429, 193, 25);
    BitBtn1->setCaption(QStringLiteral("Перейти на сайт ORVANTEL "));
    BitBtn1->setFont(tk::makeFont(QStringLiteral("Times New Roman"), 13, true, true));
    BitBtn1->setTextColour(tk::blue);
    tk::setAccessibleDescription(BitBtn1, QStringLiteral("Открыть ") + QLatin1String(SiteAddress) +
                                              QStringLiteral(" в браузере и закрыть это окно"));

    OKButton = new tk::Button(this, 143, 484, 75, 25);
    OKButton->setCaption(QStringLiteral("OK"));
    setDefaultButton(OKButton);

    // What a screen reader says of the window as it becomes active: its heading, which readers
    // pass over as a label of one word; the credit line and the terms they read themselves.
    setSummary({{.controls = {ProductName}}});

    // The window and its controls go by the names the About window gives them.
    setObjectName(QStringLiteral("AboutBox"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Image1->setObjectName(QStringLiteral("Image1"));
    ProductName->setObjectName(QStringLiteral("ProductName"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Image2->setObjectName(QStringLiteral("Image2"));
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    StaticText3->setObjectName(QStringLiteral("StaticText3"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    OKButton->setObjectName(QStringLiteral("OKButton"));

    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TAboutBox::BitBtn1Click);
}

void TAboutBox::OKButtonClick()
{
    close();
}

void TAboutBox::BitBtn1Click()
{
    // Whether or not a browser starts, the window closes and nothing is reported.
    tk::ShellExecuteA(this, nullptr, SiteAddress, nullptr, nullptr, tk::SW_SHOW);
    close();
}
