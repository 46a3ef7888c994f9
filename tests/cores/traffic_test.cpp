/*
 * Checks the traffic list's model without a window or a port: messages go in through addMessage,
 * and rows are read back through the ordinary Qt model calls. Signal spies record what an attached
 * view would be told. Each test gets a fresh model from the fixture, so row numbers start at 0.
 * Tests that need earlier rows add them before attaching a reset spy, so the spy counts only the
 * step under test.
 */
#include "traffic.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace cantester {
namespace {

TCANMessage dataFrame(uint32_t id, int32_t dlc = 0) {
    TCANMessage msg;
    msg.ID = id;
    msg.DLC = dlc;
    return msg;
}

QString cell(const TrafficModel &model, int row, int column) {
    return model.data(model.index(row, column)).toString();
}

class TrafficTest : public testing::Test {
protected:
    void add(int rows) {
        // Each ID equals its loop index, so in a fresh model row 7 holds ID 7.
        for (int i = 0; i < rows; ++i) model.addMessage(dataFrame(static_cast<uint32_t>(i)));
    }

    TrafficModel model;
};

TEST_F(TrafficTest, RowsAreNumberedFromZero) {
    model.addMessage(dataFrame(0x100));
    model.addMessage(dataFrame(0x200));
    model.addMessage(dataFrame(0x300));
    ASSERT_EQ(model.rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(cell(model, row, 0), QString::number(row));
        // The ID cell is hexadecimal without a prefix: row 0 must read "100" and row 2 "300".
        EXPECT_EQ(cell(model, row, 2), QString::number(row + 1) + "00") << "in order of arrival";
    }
    EXPECT_EQ(model.recvCount(), 3);
    EXPECT_EQ(model.busyMarker(), 1);
}

TEST_F(TrafficTest, EachRowIsInsertedAtTheEndAndAsksToScroll) {
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy scroll(&model, &TrafficModel::scrollRequested);
    add(2);
    ASSERT_EQ(inserted.count(), 2);
    // rowsInserted carries the parent, the first row and the last row. Both being 1 in the second
    // signal means that exactly one row was added, after row 0.
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 1) << "first row inserted";
    EXPECT_EQ(inserted.at(1).at(2).toInt(), 1) << "last row inserted";
    EXPECT_EQ(scroll.count(), 2);
}

TEST_F(TrafficTest, FiveHundredRowsStay) {
    add(TrafficModel::kCap);
    // The literal 500 pins kCap: changing the constant makes this test fail.
    EXPECT_EQ(model.rowCount(), 500);
    EXPECT_EQ(model.recvCount(), 500);
    EXPECT_EQ(cell(model, 499, 0), "499");
}

TEST_F(TrafficTest, TheFiveHundredAndFirstRowEmptiesTheList) {
    add(TrafficModel::kCap);
    // Attached after the fill, so the 500 scroll requests of the earlier rows are not counted.
    QSignalSpy scroll(&model, &TrafficModel::scrollRequested);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.addMessage(dataFrame(0x500));
    EXPECT_EQ(scroll.count(), 1) << "the row numbered 500 is shown before the list empties";
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.recvCount(), 0);

    // The message that overflowed the list is gone too: the next one is alone and is numbered 0
    // again.
    model.addMessage(dataFrame(0x501));
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(cell(model, 0, 0), "0");
    EXPECT_EQ(cell(model, 0, 2), "501");
}

TEST_F(TrafficTest, ClearBeforeTheFirstRowDoesNothing) {
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.clear();
    // Clearing an empty list must not even signal a reset, which would make views reload for
    // nothing.
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(model.busyMarker(), 0);
    model.addMessage(dataFrame(0x1));
    EXPECT_EQ(cell(model, 0, 0), "0");
}

TEST_F(TrafficTest, ClearAfterARowEmptiesAndRenumbers) {
    add(3);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.clear();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.recvCount(), 0);
    EXPECT_EQ(model.busyMarker(), 1) << "Clear leaves the marker alone";
    model.addMessage(dataFrame(0x7));
    EXPECT_EQ(cell(model, 0, 0), "0");
}

TEST_F(TrafficTest, ClearInsideARowDoesNothing) {
    add(2);
    // Clear reached from a view's reaction to the insertion lands inside the row.
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model, [this] { model.clear(); });
    // The model lives on this thread, so the connection is direct and clear runs while addMessage
    // is still on the stack. The two earlier rows and the new one must all survive it.
    model.addMessage(dataFrame(0x3));
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.recvCount(), 3);
}

TEST_F(TrafficTest, CellsComeFromTheStoredMessage) {
    TCANMessage msg;
    msg.Mode = 1;
    msg.ID = 0xFFFFFFFF;
    msg.RTR = 0;
    msg.DLC = 2;
    msg.Data[0] = 0x0A;
    msg.Data[1] = 0xBC;
    model.addMessage(msg);
    msg.ID = 0x5;  // the row keeps its own copy
    // With a DLC of 2 only D0 and D1 are filled and the other six data cells stay empty. A byte
    // below 0x10 is padded with a space, not a zero: 0x0A reads " A".
    const QStringList expected = {"0", "29-Bit", "FFFFFFFF", "N", "2", " A", "BC",
                                  "", "", "", "", "", ""};
    // Also guards the loop, which uses the column as an index into the expected list.
    ASSERT_EQ(model.columnCount(), expected.size());
    for (int column = 0; column < model.columnCount(); ++column)
        EXPECT_EQ(cell(model, 0, column), expected[column]) << "column " << column;
}

TEST_F(TrafficTest, HeadersAlignmentAndFlags) {
    const QStringList titles = {"No.", "Mode", "ID", "RTR", "DLen", "D0", "D1",
                                "D2", "D3", "D4", "D5", "D6", "D7"};
    add(1);
    for (int column = 0; column < model.columnCount(); ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(model.headerData(column, Qt::Horizontal).toString(), titles[column]);
        // Only the number column is left-aligned; its header and its cells must agree.
        const int expected = column == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
        EXPECT_EQ(model.data(model.index(0, column), Qt::TextAlignmentRole).toInt(), expected);
        EXPECT_EQ(model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), expected);
        const Qt::ItemFlags flags = model.flags(model.index(0, column));
        // The whole flag set is compared, so any additional flag fails as well.
        EXPECT_EQ(flags, Qt::ItemIsSelectable | Qt::ItemIsEnabled) << "never editable";
    }
}

}  // namespace
}  // namespace cantester
