// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_view.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "drill/version.h"
#include "ui/pictures.h"
#include "ui/texts.h"
#include "ui/widgets.h"

namespace duruvu {

namespace {

const QString kCreditBarLook = QStringLiteral(
    "QPushButton { background-color: #ffa07a; color: black; border: none; text-align: left;"
    " padding: 2px 6px; font-weight: normal; }"
    " QPushButton:focus { border: 1px dotted black; }");

QString versionText() {
    return fromCore(kVersionCaption);
}

}  // namespace

QString creditBarCaption() {
    return versionText() + QString(137, QLatin1Char(' ')) + QStringLiteral("© ") + texts::kCredit;
}

QString aboutText() {
    return QStringList{
        QStringLiteral(" Sobre el programa..."),
        QString(),
        QStringLiteral("             DURUVU"),
        QStringLiteral("         ") + versionText() + QStringLiteral(" (Agost de 2008)"),
        QString(),
        texts::kCredit,
        texts::kLicence}
        .join(QLatin1Char('\n'));
}

QPushButton* newCreditBar(QWidget* parent) {
    QPushButton* bar =
        newButton(parent, QStringLiteral("cmdAutor"), creditBarCaption(), texts::kAboutTip);
    bar->setFlat(true);
    bar->setStyleSheet(kCreditBarLook);
    // The caption is longer than the bar; the bar clips it instead of widening the window.
    bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return bar;
}

AboutView::AboutView(QWidget* parent) : QWidget(parent) {
    textPanel = newLabel(this, QStringLiteral("Label1"));
    textPanel->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    textPanel->setAutoFillBackground(true);
    QPalette palette = textPanel->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::WindowText, Qt::white);
    textPanel->setPalette(palette);
    textPanel->setMargin(10);
    textPanel->setTextFormat(Qt::PlainText);
    setToolTipText(textPanel, texts::kAboutTip);

    picture = newLabel(this, QStringLiteral("Picture1"));
    picture->setPixmap(aboutPicture());
    picture->setFixedSize(215, 100);
    setToolTipText(picture, texts::kPictureTip);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(textPanel, 0, Qt::AlignHCenter);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
}

void AboutView::fillText() {
    textPanel->setText(aboutText());
}

}  // namespace duruvu
