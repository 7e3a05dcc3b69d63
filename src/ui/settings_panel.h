// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QWidget>
#include <array>

#include "quiz/session.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace duruvu {

// Where each of the settings stands, in the coordinates of the panel's parent.
struct SettingsPlaces {
    QRect nameLabel;
    QRect nameBox;
    QRect dateLabel;
    QRect dateBox;
    QRect modeFrame;
};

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

    void placeAt(const SettingsPlaces& places);
    // `places` with the date box widened where a whole date would not fit in it.
    SettingsPlaces fittingText(SettingsPlaces places) const;
    // The session's header: the name and the date on one row from `origin`, the mode frame of
    // `modeSize` under them.
    SettingsPlaces headerPlaces(QPoint origin, QSize modeSize) const;

    // The settings in the order Tab visits them.
    std::vector<QWidget*> focusOrder() const;

  signals:
    void dateEdited();

  private:
    int dateBoxWidth() const;
    void createNameAndDate();
    void createModeChoice();
    void placeModeOptions();

    QLabel* nameLabel = nullptr;  // Label85
    QLineEdit* nameEdit = nullptr;
    QLabel* dateLabel = nullptr;  // Label86
    QLineEdit* dateEdit = nullptr;
    QGroupBox* modeFrame = nullptr;
    // Option1 to Option4, in the order of the Mode values.
    std::array<QRadioButton*, 4> modeOptions{};
};

}  // namespace duruvu
