// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/settings_panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "ui/texts.h"
#include "ui/widgets.h"

namespace duruvu {

SettingsPanel::SettingsPanel(QWidget* parent) : QWidget(parent) {
    createNameAndDate();
    createModeChoice();
    layOut();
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
        setPointSize(widget, 10);
    }
    // A screen reader names each box after its label.
    nameLabel->setBuddy(nameEdit);
    dateLabel->setBuddy(dateEdit);
    nameEdit->setFixedWidth(190);
    dateEdit->setFixedWidth(95);
}

void SettingsPanel::createModeChoice() {
    modeFrame = new QGroupBox(texts::kModeTitle, this);
    modeFrame->setObjectName(QStringLiteral("Frame1"));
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
    modeOptions[0]->setChecked(true);
}

void SettingsPanel::layOut() {
    auto* names = new QGridLayout;
    names->setHorizontalSpacing(6);
    names->setVerticalSpacing(4);
    names->addWidget(nameLabel, 0, 0);
    names->addWidget(nameEdit, 0, 1);
    names->addWidget(dateLabel, 1, 0);
    names->addWidget(dateEdit, 1, 1, Qt::AlignLeft);

    auto* options = new QGridLayout(modeFrame);
    options->setContentsMargins(6, 2, 6, 2);
    options->setVerticalSpacing(0);
    for (std::size_t i = 0; i < modeOptions.size(); ++i) {
        options->addWidget(modeOptions[i], static_cast<int>(i % 2), static_cast<int>(i / 2));
    }

    auto* panel = new QHBoxLayout(this);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(8);
    panel->addLayout(names);
    panel->addWidget(modeFrame);
}

QString SettingsPanel::name() const {
    return nameEdit->text();
}

QString SettingsPanel::date() const {
    return dateEdit->text();
}

void SettingsPanel::setDate(const QString& text) {
    dateEdit->setText(text);
}

Mode SettingsPanel::mode() const {
    // The options are exclusive and one of them starts ticked; Mode counts them from 1.
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < modeOptions.size(); ++i) {
        if (modeOptions[i]->isChecked()) chosen = i;
    }
    return static_cast<Mode>(chosen + 1);
}

void SettingsPanel::lock() {
    for (QLineEdit* box : {nameEdit, dateEdit}) {
        box->setEnabled(false);
        setPointSize(box, 8);
    }
    modeFrame->setEnabled(false);
    for (QRadioButton* option : modeOptions) option->setEnabled(false);
}

std::vector<QWidget*> SettingsPanel::focusOrder() const {
    return {nameEdit, dateEdit, modeOptions[0], modeOptions[1], modeOptions[2], modeOptions[3]};
}

}  // namespace duruvu
