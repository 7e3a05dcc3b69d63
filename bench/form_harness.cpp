// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_harness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "sample_session.h"

namespace duruvu::bench {

namespace {

// A fixed seed, so every harness gets the same draw.
constexpr std::uint64_t kSeed = 7;

// The window is given this function as its clock, so every time it reads is the same in every run.
QDateTime fixedNow() {
    return QDateTime(QDate(2024, 3, 14), QTime(10, 0));
}

template <typename Widget>
Widget* child(const MainWindow& form, const QString& name) {
    return form.findChild<Widget*>(name);
}

}  // namespace

// boxes, chooser and printer are declared before form, so they exist before the window that
// receives them and outlive it.
FormHarness::FormHarness()
    : form(std::make_unique<MainWindow>(boxes, chooser, printer, seededUniformSource(kSeed),
                                        fixedNow)) {}

FormHarness::~FormHarness() = default;

void FormHarness::startSession() {
    child<QLineEdit>(*form, QStringLiteral("txtNom"))->setText(QStringLiteral("Marcel·la Puig"));
    // The box is clicked only when checked, so it always ends unchecked and the window's own click
    // handling runs.
    if (auto* limit = child<QCheckBox>(*form, QStringLiteral("Check11")); limit->isChecked()) {
        limit->click();
    }
    child<QPushButton>(*form, QStringLiteral("cmdComençar"))->click();
}

void FormHarness::answerEveryRow() {
    for (int i = 0; i < kElementCount; ++i) {
        const ExerciseRow& row = form->session().rows()[i];
        // Row i is answered wrongly when i % 5 == 4, the rule the sample session uses.
        child<QComboBox>(*form, QStringLiteral("ComboR(%1)").arg(i))
            ->setEditText(QString::fromStdString(answerFor(row, answeredWrongly(i))));
    }
}

void FormHarness::correct() {
    child<QPushButton>(*form, QStringLiteral("cmdCorregir"))->click();
}

}  // namespace duruvu::bench
