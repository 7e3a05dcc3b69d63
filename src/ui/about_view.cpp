// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_view.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include "ui/pictures.h"
#include "ui/placement.h"
#include "ui/texts.h"
#include "ui/widgets.h"
#include "version/version.h"

namespace duruvu {

namespace {

// Left-aligned caption on a borderless face; the dotted border shows only while the bar has focus,
// so the flat bar still shows keyboard focus.
const QString kCreditBarLook = QStringLiteral(
    "QPushButton { background-color: #ffa07a; color: black; border: none; text-align: left;"
    " padding: 2px 6px; font-weight: normal; }"
    " QPushButton:focus { border: 1px dotted black; }");

QString versionText() {
    return fromCore(kVersionCaption);
}

}  // namespace

// A fixed run of blanks sits between the version and the credit; because newCreditBar ignores the
// caption's width, whatever does not fit is clipped.
QString creditBarCaption() {
    return versionText() + QString(137, QLatin1Char(' ')) + QStringLiteral("© ") + texts::kCredit;
}

// Seven rows joined by newlines; the empty strings become blank rows around the version block. The
// version row is the indent, the version and the release date on one line.
QString aboutText() {
    return QStringList{texts::kAboutHeading,
                       QString(),
                       texts::kAboutProgramName,
                       texts::kAboutVersionIndent + versionText() + texts::kAboutReleaseDate,
                       QString(),
                       texts::kCredit,
                       texts::kLicence}
        .join(QLatin1Char('\n'));
}

QPushButton* newCreditBar(QWidget* parent) {
    QPushButton* bar =
        newButton(parent, QStringLiteral("cmdAutor"), creditBarCaption(), texts::kAboutTip);
    // A screen reader reads the caption without the run of blanks that spaces it out.
    bar->setAccessibleName(bar->text().simplified());
    bar->setFlat(true);
    bar->setStyleSheet(kCreditBarLook);
    // The caption is longer than the bar; the bar clips it instead of widening the window.
    bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // A click on the bar leaves the keyboard focus where it was; Tab still reaches it.
    bar->setFocusPolicy(Qt::TabFocus);
    return bar;
}

AboutView::AboutView(QWidget* parent) : QWidget(parent) {
    textPanel = newLabel(this, QStringLiteral("Label1"));
    textPanel->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    // Without auto-fill the label paints no background, and the Window colour set below would not
    // show.
    textPanel->setAutoFillBackground(true);
    QPalette palette = textPanel->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::WindowText, Qt::white);
    textPanel->setPalette(palette);
    textPanel->setMargin(10);
    // Plain text, so nothing in the about text is read as markup.
    textPanel->setTextFormat(Qt::PlainText);
    textPanel->setText(aboutText());
    setToolTipText(textPanel, texts::kAboutTip);

    picture = newLabel(this, QStringLiteral("Picture1"));
    // The pixmap is made for the screen's pixel ratio, and the fixed size keeps the label at its
    // logical size however many pixels the pixmap has.
    picture->setPixmap(aboutPicture(qGuiApp->devicePixelRatio()));
    picture->setFixedSize(kAboutPictureSize);
    setToolTipText(picture, texts::kPictureTip);
}

// The size hint is available before the panel has been placed or shown, so a parent can size the
// layout from it.
QSize AboutView::textSize() const {
    return textPanel->sizeHint();
}

QSize AboutView::pictureSize() const {
    return picture->size();
}

void AboutView::placeAt(const QRect& textPlace, const QRect& picturePlace) {
    // Both rectangles are in the parent's coordinates, as placeAt's callers give them.
    placeChildren(this, {{textPanel, textPlace}, {picture, picturePlace}});
}

}  // namespace duruvu
