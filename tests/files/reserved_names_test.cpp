// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/reserved_names.h"

#include <gtest/gtest.h>

#include <QString>

namespace duruvu {
namespace {

// Checks isReservedDeviceName over whole paths. Each case gives a path and whether its last name
// must count as a device name, whatever its case, folder or extension.
struct NameCase {
    const char16_t* path;
    bool reserved;
};

class ReservedNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ReservedNameTest, IsKnownInAnyCaseFolderAndExtension) {
    EXPECT_EQ(isReservedDeviceName(QString::fromUtf16(GetParam().path)), GetParam().reserved)
        << QString::fromUtf16(GetParam().path).toStdString();
}

// As the cases expect, the name before the first dot counts, with trailing blanks ignored, as in
// "AUX .pdf" and "aux.tar.gz". A reserved folder such as C:\NUL doesn't count. Near misses like
// NULL, nul_classe, COM10, comA, LPT and CONSOLA are not reserved.
INSTANTIATE_TEST_SUITE_P(
    Names, ReservedNameTest,
    ::testing::Values(NameCase{u"NUL", true}, NameCase{u"nul", true}, NameCase{u"Con.tlx", true},
                      NameCase{u"C:\\Users\\Núria\\prn.csv", true},
                      NameCase{u"/tmp/classe/aux.tar.gz", true}, NameCase{u"AUX .pdf", true},
                      NameCase{u"com1", true}, NameCase{u"COM9.tlx", true},
                      NameCase{u"lpt1.pdf", true}, NameCase{u"LPT9", true},
                      NameCase{u"COM\u00B9.txt", true}, NameCase{u"conin$", true},
                      NameCase{u"Núria.tlx", false}, NameCase{u"NULL.tlx", false},
                      NameCase{u"nul_classe.csv", false}, NameCase{u"COM10", false},
                      NameCase{u"LPT", false}, NameCase{u"CONSOLA.pdf", false},
                      NameCase{u"C:\\NUL\\sessio.tlx", false}, NameCase{u"comA", false}));

}  // namespace
}  // namespace duruvu
