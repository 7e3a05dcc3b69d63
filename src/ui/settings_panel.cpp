// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/settings_panel.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "ui/placement.h"
#include "ui/texts.h"
#include "ui/widgets.h"

namespace duruvu {

// The controls must exist before the connect. dateEdited carries no text, so a listener reads
// date() itself.
SettingsPanel::SettingsPanel(QWidget* parent) : QWidget(parent) {
    createNameAndDate();
    createModeChoice();
    connect(dateEdit, &QLineEdit::textChanged, this, &SettingsPanel::dateEdited);
}

void SettingsPanel::createNameAndDate() {
    nameLabel = newLabel(this, QStringLiteral("Label85"), texts::kNameCaption);
    dateLabel = newLabel(this, QStringLiteral("Label86"), texts::kDateCaption);
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("txtNom"));
    setToolTipText(nameEdit, texts::kNameTip);
    dateEdit = new QLineEdit(this);
    dateEdit->setObjectName(QStringLiteral("txtData"));
    setToolTipText(dateEdit, texts::kDateTip);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{nameLabel, dateLabel, nameEdit, dateEdit}) {
        // The captions and both boxes start at 10 points. lock() later drops the boxes to 8.
        setPointSize(widget, 10);
    }
    // A screen reader names each box after its label.
    nameLabel->setBuddy(nameEdit);
    dateLabel->setBuddy(dateEdit);
}

void SettingsPanel::createModeChoice() {
    modeFrame = new QGroupBox(texts::kModeTitle, this);
    modeFrame->setObjectName(QStringLiteral("Frame1"));
    // Each caption goes with its tooltip. The index fixes both the object name, Option1 for i = 0,
    // and the Mode value i + 1 that mode() reads back.
    const std::array<std::pair<QString, QString>, 4> options{{
        {texts::kSymbolsCaption, texts::kSymbolsTip},
        {texts::kNamesCaption, texts::kNamesTip},
        {texts::kAlternatingCaption, texts::kAlternatingTip},
        {texts::kRandomCaption, texts::kRandomTip},
    }};
    for (std::size_t i = 0; i < options.size(); ++i) {
        auto* option = new QRadioButton(options[i].first, modeFrame);
        option->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        setToolTipText(option, options[i].second);
        modeOptions[i] = option;
    }
    // Radio buttons that share a parent are auto-exclusive in Qt, so ticking the first leaves
    // exactly one ticked from the start, as mode() expects.
    modeOptions[0]->setChecked(true);
}

// The frame must already have its new size when placeModeOptions runs, because it reads the
// frame's height and width.
void SettingsPanel::placeAt(const SettingsPlaces& places) {
    placeChildren(this, {{nameLabel, places.nameLabel},
                         {nameEdit, places.nameBox},
                         {dateLabel, places.dateLabel},
                         {dateEdit, places.dateBox},
                         {modeFrame, places.modeFrame}});
    placeModeOptions();
}

// The width the current style gives a line edit holding the sample "00/00/00000", with its frame
// and margins, so a whole date fits whatever the font.
int SettingsPanel::dateBoxWidth() const {
    QStyleOptionFrame option;
    option.initFrom(dateEdit);
    const QSize text(dateEdit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")),
                     dateEdit->fontMetrics().height());
    return dateEdit->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, text, dateEdit)
        .width();
}

// The box only ever widens: one of 120 pixels where 95 are needed stays 120, and one of 80 grows
// to 95.
SettingsPlaces SettingsPanel::fittingText(SettingsPlaces places) const {
    places.dateBox.setWidth(std::max(places.dateBox.width(), dateBoxWidth()));
    return places;
}

SettingsPlaces SettingsPanel::headerPlaces(QPoint origin, QSize modeSize) const {
    constexpr int nameWidth = 190;
    constexpr int gap = 6;
    const int rowHeight = nameEdit->sizeHint().height();
    const QSize nameCaption = nameLabel->sizeHint();
    const QSize dateCaption = dateLabel->sizeHint();
    const int dateWidth = dateBoxWidth();
    // Captions are centred on the row of the boxes: a 24-pixel row with a 16-pixel caption puts
    // the caption 4 pixels below origin.
    const int captionTop = origin.y() + (rowHeight - nameCaption.height()) / 2;
    SettingsPlaces places;
    places.nameLabel = QRect(QPoint(origin.x(), captionTop), nameCaption);
    // right() is the last pixel inside, so + 1 starts just past it. One gap parts a caption from
    // its box, and two gaps part the name box from the date caption.
    places.nameBox = QRect(places.nameLabel.right() + 1 + gap, origin.y(), nameWidth, rowHeight);
    places.dateLabel = QRect(QPoint(places.nameBox.right() + 1 + 2 * gap, captionTop), dateCaption);
    places.dateBox = QRect(places.dateLabel.right() + 1 + gap, origin.y(), dateWidth, rowHeight);
    // The mode frame takes the row's left edge and starts 2 pixels under the row.
    places.modeFrame = QRect(QPoint(origin.x(), origin.y() + rowHeight + 2), modeSize);
    return places;
}

// Two columns of two options under the frame's title, whatever the frame's size.
void SettingsPanel::placeModeOptions() {
    // A 60-pixel frame whose title text is 16 high gives top 18 and rows of (60 - 18 - 2) / 2 =
    // 20.
    const int top = modeFrame->fontMetrics().height() + 2;
    const int rowHeight = (modeFrame->height() - top - 2) / 2;
    const int firstWidth =
        std::max(modeOptions[0]->sizeHint().width(), modeOptions[1]->sizeHint().width());
    // The second column starts 8 pixels in, past the wider of the first two options, plus 24. It
    // runs to 4 pixels short of the frame's right edge.
    const int secondLeft = 8 + firstWidth + 24;
    for (std::size_t i = 0; i < modeOptions.size(); ++i) {
        const int left = i < 2 ? 8 : secondLeft;
        const int width = i < 2 ? firstWidth : modeFrame->width() - secondLeft - 4;
        // i % 2 puts options 0 and 2 on the first row and 1 and 3 on the second, so Symbols stands
        // over Names and Alternating over Random.
        modeOptions[i]->setGeometry(left, top + static_cast<int>(i % 2) * rowHeight, width,
                                    rowHeight);
    }
}

QString SettingsPanel::name() const {
    return nameEdit->text();
}

QString SettingsPanel::date() const {
    return dateEdit->text();
}

void SettingsPanel::setDate(const QString& text) {
    // setText emits textChanged, so a date set here also raises dateEdited.
    dateEdit->setText(text);
}

Mode SettingsPanel::mode() const {
    // The options are exclusive and one of them starts ticked; Mode counts them from 1.
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < modeOptions.size(); ++i) {
        if (modeOptions[i]->isChecked()) chosen = i;
    }
    // For example, the third option ticked gives static_cast<Mode>(3).
    return static_cast<Mode>(chosen + 1);
}

// The controls are disabled, not hidden, so the chosen settings stay readable. Each option is
// disabled by name as well as through its frame.
void SettingsPanel::lock() {
    for (QLineEdit* box : {nameEdit, dateEdit}) {
        box->setEnabled(false);
        setPointSize(box, 8);
    }
    modeFrame->setEnabled(false);
    for (QRadioButton* option : modeOptions) option->setEnabled(false);
}

std::vector<QWidget*> SettingsPanel::focusOrder() const {
    // Options follow their index, so Tab runs down the first column and then down the second.
    return {nameEdit, dateEdit, modeOptions[0], modeOptions[1], modeOptions[2], modeOptions[3]};
}

}  // namespace duruvu
