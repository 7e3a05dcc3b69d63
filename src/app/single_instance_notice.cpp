// SPDX-License-Identifier: GPL-3.0-or-later
// The notice is the same whatever holds the name on each system.
#include "app/single_instance.h"

#include "ui/dialogs.h"

namespace duruvu {

bool checkSingleInstance(const SingleInstance& instance, MessageBoxes& boxes) {
    switch (instance.state()) {
        case InstanceState::First:
            return true;
        case InstanceState::AnotherCopyRuns:
            boxes.notify(kAtencioTitle,
                         QStringLiteral("L'aplicació %1 ja s'està executant.").arg(kAppTitle),
                         BoxIcon::Information);
            return false;
        case InstanceState::CannotTell:
            boxes.notify(kAppTitle, instance.problem(), BoxIcon::None);
            return true;
    }
    return true;
}

}  // namespace duruvu
