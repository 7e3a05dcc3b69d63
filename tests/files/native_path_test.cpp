// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/native_path.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <string>

namespace duruvu {
namespace {

// Checks that pathFromNative and nativePath give back any byte string unchanged, including invalid
// UTF-8 and the empty name. It also checks that shownPath swaps stray bytes for U+FFFD and drops
// control characters while keeping valid text.
TEST(NativePathTest, AnyBytesComeBackAsTheyWere) {
    const QByteArray names[] = {
        "/tmp/alumnes/joan.tlx",     "/tmp/alumn\xe9s/jo\xe0n.tlx",  "Sanç 😀.tlx",
        "\xff\xfe\xc3(\xed\xa0\x80", "\xf0\x9f\x98\x80\xe9\xf0\x9f", "",
    };
    for (const QByteArray& name : names)
        EXPECT_EQ(nativePath(pathFromNative(name)), name) << name.toHex().toStdString();
}

TEST(NativePathTest, ShownPathHasNoStrayBytesAndNoControls) {
    // The lone byte becomes the three-byte replacement character, and the ESC and BEL bytes are
    // removed.
    EXPECT_EQ(shownPath(pathFromNative("/tmp/alumn\xe9s/a\x1b]0;x\x07.tlx")).toStdString(),
              "/tmp/alumn\xef\xbf\xbds/a]0;x.tlx");
    EXPECT_EQ(shownPath(pathFromNative("Sanç 😀.tlx")).toStdString(), "Sanç 😀.tlx");
}

}  // namespace
}  // namespace duruvu
