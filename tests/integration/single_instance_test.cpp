// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>

#include "support/scripted_boxes.h"

namespace duruvu {
namespace {

class SingleInstanceTest : public ::testing::Test {
  protected:
    QTemporaryDir folder;
    QString lockPath() const { return folder.filePath(QStringLiteral("duruvu.lock")); }
};

TEST_F(SingleInstanceTest, SecondCopyGetsTheNoticeAndTheFirstKeepsRunning) {
    const SingleInstance first(lockPath());
    testing::ScriptedBoxes boxes;
    ASSERT_TRUE(checkSingleInstance(first, boxes));
    EXPECT_TRUE(boxes.boxes.empty());

    const SingleInstance second(lockPath());
    EXPECT_FALSE(checkSingleInstance(second, boxes));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_FALSE(boxes.boxes[0].question);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral(" Atenció !"));
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("L'aplicació Daredi z1.1 ja s'està executant."));
    EXPECT_EQ(boxes.boxes[0].icon, BoxIcon::Information);
    EXPECT_TRUE(first.isFirst());
}

TEST_F(SingleInstanceTest, LockOfAKilledCopyIsTakenOver) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The copy takes the lock and dies without any clean-up, as after kill -9.
        SingleInstance killed(lockPath());
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(QFile::exists(lockPath())) << "the killed copy left its lock behind";

    const SingleInstance next(lockPath());
    EXPECT_TRUE(next.isFirst());
}

TEST_F(SingleInstanceTest, LockIsFreedWhenTheFirstCopyEnds) {
    { const SingleInstance first(lockPath()); }
    const SingleInstance again(lockPath());
    EXPECT_TRUE(again.isFirst());
}

}  // namespace
}  // namespace duruvu
