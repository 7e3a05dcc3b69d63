// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chooser_state.h"

#include <gtest/gtest.h>

#include <QDir>

#include "ui/drives.h"

namespace duruvu {
namespace {

// One row of the table: a Save chooser's folder and typed name, the path fullPath must build from
// them, and whether mayConfirm lets that state be confirmed.
struct StateCase {
    const char* label;
    const char* folder;
    const char* name;
    const char* fullPath;  // with '/' for the platform's separator
    bool mayConfirm;
};

class ChooserStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(ChooserStateTest, FullPathAndWhatMayBeConfirmed) {
    const StateCase& c = GetParam();
    // Only the folder and the name vary between rows; the purpose is always Save and the last
    // field is held at -1.
    const ChooserState state{ChooserPurpose::Save, QString::fromUtf8(c.folder),
                             QString::fromUtf8(c.name), -1};
    // The expected path is written with '/', so it passes through toNativeSeparators to match what
    // fullPath gives on the platform.
    EXPECT_EQ(fullPath(state), QDir::toNativeSeparators(QString::fromUtf8(c.fullPath)));
    EXPECT_EQ(mayConfirm(state), c.mayConfirm);
}

// Traced rows: "joan" gains .tlx, while "joan.TLX" is kept, so the extension test ignores case.
// "a.tlx.bak" gains a second .tlx because only the end counts. A folder's final '/' is not
// doubled. An empty name, or one that is only the extension, leaves a path ending in ".tlx" or
// ".TLX" that may not be confirmed. "tlx" without a dot counts as a name.
INSTANTIATE_TEST_SUITE_P(
    Estats, ChooserStateTest,
    ::testing::Values(
        StateCase{"NomSenseExtensio", "/home/anna", "joan", "/home/anna/joan.tlx", true},
        StateCase{"NomAmbExtensio", "/home/anna", "joan.TLX", "/home/anna/joan.TLX", true},
        StateCase{"ExtensioAlMig", "/home/anna", "a.tlx.bak", "/home/anna/a.tlx.bak.tlx", true},
        StateCase{"Arrel", "/", "joan", "/joan.tlx", true},
        StateCase{"CarpetaAmbBarraFinal", "/media/usb/", "joan", "/media/usb/joan.tlx", true},
        StateCase{"NomBuit", "/home/anna", "", "/home/anna/.tlx", false},
        StateCase{"NomNomesExtensio", "/home/anna", ".tlx", "/home/anna/.tlx", false},
        StateCase{"NomesExtensioEnMajuscules", "/home/anna", ".TLX", "/home/anna/.TLX", false},
        StateCase{"NomTlxSensePunt", "/home/anna", "tlx", "/home/anna/tlx.tlx", true}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// A folder and the index in roots that driveOfFolder must give for it.
struct DriveCase {
    const char* label;
    const char* folder;
    int drive;
};

class DriveOfFolderTest : public ::testing::TestWithParam<DriveCase> {};

TEST_P(DriveOfFolderTest, IsTheLongestRootThatHoldsTheFolder) {
    // Index 0 is "/", 1 is "/media/usb" and 2 is "/media/usb2/", whose final '/' lets the rows
    // cover both ways of writing a root.
    const QStringList roots = {QStringLiteral("/"), QStringLiteral("/media/usb"),
                               QStringLiteral("/media/usb2/")};
    EXPECT_EQ(driveOfFolder(QString::fromUtf8(GetParam().folder), roots), GetParam().drive);
}

// "/media/usb/classe" lies under both "/" and "/media/usb" and gets 1, the longer root.
// "/media/usbx" only shares a prefix with root 1 and falls back to 0.
INSTANTIATE_TEST_SUITE_P(
    Unitats, DriveOfFolderTest,
    ::testing::Values(DriveCase{"Arrel", "/", 0}, DriveCase{"CarpetaDeLArrel", "/home/anna", 0},
                      DriveCase{"ArrelDelLlapis", "/media/usb", 1},
                      DriveCase{"DinsDelLlapis", "/media/usb/classe", 1},
                      // A name that only begins like a root is not inside it.
                      DriveCase{"NomQueComencaIgual", "/media/usbx", 0},
                      DriveCase{"ArrelAmbBarraFinal", "/media/usb2/classe", 2}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// With no root that holds the folder, driveOfFolder gives -1.
TEST(DriveOfFolder, NoRootHoldsTheFolder) {
    EXPECT_EQ(driveOfFolder(QStringLiteral("/home/anna"), {QStringLiteral("/media/usb")}), -1);
}

}  // namespace
}  // namespace duruvu
