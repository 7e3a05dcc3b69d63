// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/exercise_grid.h"

#include <QAccessible>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <utility>

#include "ui/named_combo_box.h"
#include "ui/texts.h"
#include "ui/widgets.h"

namespace duruvu {

namespace {

// The text field of an answer box, in the answer's colours: the given one while the box is open,
// the locked one once it is greyed. Only the field gets the colours: boxes that share their
// parent's palette also share the style's cached drawings of their frames, which keeps a
// correction's repaint quick. The box hands its own palette to its field whenever it makes its
// drop-down list or its palette changes; the field then takes its colours back.
class AnswerField : public QLineEdit {
  public:
    AnswerField(QWidget* parent, const QColor& open, const QColor& locked)
        : QLineEdit(parent), open_(open), locked_(locked) {
        applyColours();
    }

  protected:
    void changeEvent(QEvent* event) override {
        QLineEdit::changeEvent(event);
        if (event->type() == QEvent::PaletteChange) applyColours();
    }

  private:
    void applyColours() {
        QPalette colours = palette();
        if (colours.color(QPalette::Active, QPalette::Text) == open_ &&
            colours.color(QPalette::Inactive, QPalette::Text) == open_ &&
            colours.color(QPalette::Disabled, QPalette::Text) == locked_) {
            return;
        }
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            colours.setColor(group, QPalette::Text, open_);
        }
        colours.setColor(QPalette::Disabled, QPalette::Text, locked_);
        setPalette(colours);
    }

    QColor open_;
    QColor locked_;
};

// Odd rows are blue, open or locked; even ones are in the usual text colour, and dark grey once
// locked, which reads well on the greyed box.
const QColor kLockedAnswer(80, 80, 80);

// Room around a row's text, in pixels: the row is this much taller than a line, a box's text
// and a label this much wider than the widest answer.
constexpr int kRowExtraHeight = 5;
constexpr int kBoxTextExtraWidth = 4;
constexpr int kLabelExtraWidth = 6;
constexpr int kColumnSpacing = 4;
constexpr int kRowSpacing = 1;

// Grid columns: a line, a half's prompt, answer and correction, a double line, the other half,
// a line, then an empty column that takes the spare width.
constexpr int kHalfColumns = 3;
constexpr int kLeftHalfColumn = 1;
constexpr int kLeftEndColumn = kLeftHalfColumn + kHalfColumns;
constexpr int kRightHalfColumn = kLeftEndColumn + 2;
constexpr int kRightEndColumn = kRightHalfColumn + kHalfColumns;
constexpr int kSpareColumn = kRightEndColumn + 1;

QLabel* newRowLabel(ShapedTexts& texts, QWidget* parent, const QString& name) {
    auto* label = new RowLabel(texts, parent);
    label->setObjectName(name);
    return label;
}

// The box and the text field inside it, which a screen reader reaches on its own.
void nameAnswerBox(QComboBox* box, const QString& name) {
    box->setAccessibleName(name);
    box->lineEdit()->setAccessibleName(name);
}

}  // namespace

ExerciseGrid::ExerciseGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("gridArea"));
}

// The rows are not on the first view; building them later lets the window appear sooner.
void ExerciseGrid::buildRows() {
    if (built_) return;
    built_ = true;
    const QFontMetrics metrics(font());
    int textWidth = metrics.horizontalAdvance(fromCore(kCorrecte));
    for (const std::string& name : nameChoices()) {
        textWidth = std::max(textWidth, metrics.horizontalAdvance(fromCore(name)));
    }
    const int rowHeight = metrics.height() + kRowExtraHeight;
    for (int i = 0; i < kElementCount; ++i) createRow(i, textWidth, rowHeight);
    const std::array<QString, 6> lineNames{QStringLiteral("Line1"), QStringLiteral("Line2"),
                                           QStringLiteral("Line3"), QStringLiteral("Line4"),
                                           QStringLiteral("Line8"), QStringLiteral("Line10")};
    for (std::size_t i = 0; i < gridLines.size(); ++i) {
        gridLines[i] = newLine(this, lineNames[i], i < 2 ? QFrame::HLine : QFrame::VLine);
    }
    layOut();
    prepareForCorrection();
    emit rowsBuilt();
}

// A correction locks every answered box at once. What Qt makes for a box the first time it is
// locked, the accessibility objects of the box and of every part inside it, and the style's
// drawing of a greyed box, is made here, in the idle time after the first paint, so that the
// correction does not pay for it.
void ExerciseGrid::prepareForCorrection() {
    for (QComboBox* box : answerBoxes) {
        QAccessible::queryAccessibleInterface(box);
        for (QWidget* part : box->findChildren<QWidget*>()) {
            QAccessible::queryAccessibleInterface(part);
        }
    }
    for (QComboBox* sample : {answerBoxes[0], answerBoxes[1]}) {
        QPixmap drawing(sample->size());
        sample->setEnabled(false);
        sample->render(&drawing);
        sample->setEnabled(true);
    }
}

void ExerciseGrid::createRow(int row, int textWidth, int rowHeight) {
    const QString index = QString::number(row);
    QLabel* prompt = newRowLabel(shapedTexts_, this, QStringLiteral("lblP(%1)").arg(index));
    QLabel* correction = newRowLabel(shapedTexts_, this, QStringLiteral("lblC(%1)").arg(index));
    auto* box = new NamedComboBox(this);
    box->setObjectName(QStringLiteral("ComboR(%1)").arg(index));
    setToolTipText(box, texts::kAnswerTip);
    // Given its own field, the box makes its drop-down list when the pupil first opens it;
    // made editable by the flag, each of the 41 would make its list before the first paint.
    const bool odd = row % 2 == 1;
    box->setLineEdit(odd ? new AnswerField(box, kBlue, kBlue)
                         : new AnswerField(box,
                                           box->palette().color(QPalette::Active, QPalette::Text),
                                           kLockedAnswer));
    box->setInsertPolicy(QComboBox::NoInsert);
    nameAnswerBox(box, texts::answerBoxNameForRow(row));
    // Typing offers the matching items but never changes the letters the pupil typed.
    // An editable box already has a completer on its own items; a second one would cost
    // about a fifth of the window's start-up.
    QCompleter* completer = box->completer();
    completer->setCaseSensitivity(Qt::CaseSensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    box->setFixedHeight(rowHeight);
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = true;
    const QFontMetrics metrics(font());
    box->setFixedWidth(
        box->style()
            ->sizeFromContents(QStyle::CT_ComboBox, &option,
                               QSize(textWidth + kBoxTextExtraWidth, metrics.height()), box)
            .width());
    for (QLabel* label : {prompt, correction})
        label->setFixedSize(textWidth + kLabelExtraWidth, rowHeight);
    setTextColour(correction, kRed);
    if (odd) setTextColour(prompt, kBlue);
    connect(box, &QComboBox::editTextChanged, this, [this, row](const QString& text) {
        if (!writingRows_) emit answerEdited(row, text);
    });
    promptLabels[row] = prompt;
    answerBoxes[row] = box;
    correctionLabels[row] = correction;
}

void ExerciseGrid::layOut() {
    auto* rows = new QGridLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(kColumnSpacing);
    rows->setVerticalSpacing(kRowSpacing);
    constexpr int lastGridRow = kLeftColumnRows + 1;
    rows->addWidget(gridLines[0], 0, 0, 1, kSpareColumn);
    rows->addWidget(gridLines[1], lastGridRow, 0, 1, kSpareColumn);
    rows->addWidget(gridLines[2], 1, kLeftHalfColumn - 1, kLeftColumnRows, 1);
    rows->addWidget(gridLines[3], 1, kLeftEndColumn, kLeftColumnRows, 1);
    rows->addWidget(gridLines[5], 1, kLeftEndColumn + 1, kLeftColumnRows, 1);
    rows->addWidget(gridLines[4], 1, kRightEndColumn, kLeftColumnRows, 1);
    for (int i = 0; i < kElementCount; ++i) {
        const int gridRow = 1 + i % kLeftColumnRows;
        const int column = i < kLeftColumnRows ? kLeftHalfColumn : kRightHalfColumn;
        rows->addWidget(promptLabels[i], gridRow, column);
        rows->addWidget(answerBoxes[i], gridRow, column + 1);
        rows->addWidget(correctionLabels[i], gridRow, column + 2);
    }
    // The empty last column takes the spare width, so the rows stay left.
    rows->setColumnStretch(kSpareColumn, 1);
}

void ExerciseGrid::showChoices(const ExerciseRows& rows) {
    buildRows();
    writingRows_ = true;
    for (int i = 0; i < kElementCount; ++i) {
        const ExerciseRow& row = rows[i];
        const QString prompt = fromCore(row.prompt);
        promptLabels[i]->setText(prompt);
        QComboBox* box = answerBoxes[i];
        nameAnswerBox(box, texts::answerBoxName(prompt));
        box->clear();
        for (const std::string& item : sortedForDisplay(row.choices)) box->addItem(fromCore(item));
        box->setCurrentIndex(-1);
        box->clearEditText();
    }
    writingRows_ = false;
}

void ExerciseGrid::showRows(const ExerciseRows& rows) {
    buildRows();
    if (locksChange(rows)) markAnswerColumnsChanging();
    writingRows_ = true;
    for (int i = 0; i < kElementCount; ++i) {
        const ExerciseRow& row = rows[i];
        const QString answer = fromCore(row.answer);
        if (answerBoxes[i]->currentText() != answer) answerBoxes[i]->setEditText(answer);
        answerBoxes[i]->setEnabled(!row.locked);
        QLabel* correction = correctionLabels[i];
        correction->setText(fromCore(row.correction));
        const QColor colour = row.correct ? kBlue : kRed;
        if (correction->palette().color(QPalette::WindowText) != colour) {
            setTextColour(correction, colour);
        }
    }
    writingRows_ = false;
}

bool ExerciseGrid::locksChange(const ExerciseRows& rows) const {
    for (int i = 0; i < kElementCount; ++i) {
        if (answerBoxes[i]->isEnabled() == rows[i].locked) return true;
    }
    return false;
}

// A correction changes the boxes and the corrections of many rows at once. Marked first as the
// two columns they stand in, the rows' own small areas fall inside them, and the repaint joins
// two areas instead of over a hundred small ones, in a fraction of the time.
void ExerciseGrid::markAnswerColumnsChanging() {
    QRegion columns;
    for (const auto& [first, last] :
         {std::pair{0, kLeftColumnRows - 1}, std::pair{kLeftColumnRows, kElementCount - 1}}) {
        columns += QRect(answerBoxes[first]->geometry().topLeft(),
                         correctionLabels[last]->geometry().bottomRight());
    }
    update(columns);
}

std::vector<QWidget*> ExerciseGrid::focusOrder() const {
    if (!built_) return {};
    return {answerBoxes.begin(), answerBoxes.end()};
}

}  // namespace duruvu
