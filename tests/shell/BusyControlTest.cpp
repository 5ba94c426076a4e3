// The guard of a control's long steps: the wait cursor and held painting go however a step
// ends, and a control's own cursor comes back.
#include <stdexcept>

#include <QWidget>

#include <gtest/gtest.h>

#include "shell/BusyControl.h"

namespace {

using quarda::shell::BusyControl;

TEST(BusyControl, AStepThatRaisesLeavesTheControlPaintingWithItsOwnCursor)
{
    for (const bool ownCursor : {false, true}) {
        QWidget window;
        QWidget& control = *new QWidget(&window);
        if (ownCursor) control.setCursor(Qt::IBeamCursor);
        EXPECT_THROW(
            {
                const BusyControl busy(control, BusyControl::HoldPainting);
                EXPECT_EQ(control.cursor().shape(), Qt::WaitCursor);
                EXPECT_FALSE(control.updatesEnabled());
                throw std::runtime_error("the folder could not be read");
            },
            std::runtime_error);
        EXPECT_TRUE(control.updatesEnabled()) << ownCursor;
        EXPECT_EQ(control.testAttribute(Qt::WA_SetCursor), ownCursor);
        EXPECT_EQ(control.cursor().shape(), ownCursor ? Qt::IBeamCursor : Qt::ArrowCursor);
    }
}

// A rename that reads the folder again runs one guarded step inside another.
TEST(BusyControl, GuardsNestAndTheOuterStepStaysBusy)
{
    QWidget window;
    QWidget& control = *new QWidget(&window);
    {
        const BusyControl rename(control);
        {
            const BusyControl read(control, BusyControl::HoldPainting);
            EXPECT_FALSE(control.updatesEnabled());
        }
        EXPECT_TRUE(control.updatesEnabled());
        EXPECT_EQ(control.cursor().shape(), Qt::WaitCursor);
    }
    EXPECT_FALSE(control.testAttribute(Qt::WA_SetCursor));

    // A control that was not painting before is not made to paint by a step.
    control.setUpdatesEnabled(false);
    {
        const BusyControl read(control, BusyControl::HoldPainting);
    }
    EXPECT_FALSE(control.updatesEnabled());
}

}  // namespace
