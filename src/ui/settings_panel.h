// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>

#include "quiz/session.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace duruvu {

// The settings a session starts from: the pupil's name, the date and the mode of the questions.
class SettingsPanel : public QWidget {
    Q_OBJECT

  public:
    explicit SettingsPanel(QWidget* parent = nullptr);

    QString name() const;
    QString date() const;
    void setDate(const QString& text);
    Mode mode() const;

    // A started session keeps its settings: the boxes grey and shrink, the options lock.
    void lock();

    // The settings in the order Tab visits them.
    std::vector<QWidget*> focusOrder() const;

  signals:
    void dateEdited();

  private:
    void createNameAndDate();
    void createModeChoice();
    void layOut();

    QLabel* nameLabel = nullptr;  // Label85
    QLineEdit* nameEdit = nullptr;
    QLabel* dateLabel = nullptr;  // Label86
    QLineEdit* dateEdit = nullptr;
    QGroupBox* modeFrame = nullptr;
    // Option1 to Option4, in the order of the Mode values.
    std::array<QRadioButton*, 4> modeOptions{};
};

}  // namespace duruvu
