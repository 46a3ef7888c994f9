/*
 * Keeps received messages as rows of a flat table and makes their cell texts on demand. Messages
 * are appended one at a time; passing the cap or a permitted clear empties the whole list through
 * the same reset. Between calls RecvCount equals the number of rows, so it is also the next row's
 * number.
 */
#include "traffic.h"

#include "row_cells.h"

namespace cantester {

TrafficModel::TrafficModel(QObject *parent) : QAbstractTableModel(parent) {}

int TrafficModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TrafficModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

namespace {

// "No." is left-aligned, every other column centred, headers like their cells.
QVariant alignment(int column) {
    // As an int, the form every view of Qt 6 reads.
    const Qt::Alignment flags = column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
    return static_cast<int>(flags);
}

}  // namespace

QVariant TrafficModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::TextAlignmentRole) return alignment(index.column());
    if (role != Qt::DisplayRole) return {};
    const Row &row = rows_[static_cast<std::size_t>(index.row())];
    // Cell texts are ASCII.
    return QString::fromStdString(cellText(row.number, row.msg, index.column()));
}

QVariant TrafficModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
    if (role == Qt::TextAlignmentRole) return alignment(section);
    if (role != Qt::DisplayRole) return {};
    const std::string_view title = kColumnTitles[static_cast<std::size_t>(section)];
    return QString::fromLatin1(title.data(), static_cast<qsizetype>(title.size()));
}

Qt::ItemFlags TrafficModel::flags(const QModelIndex &index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

void TrafficModel::addMessage(const TCANMessage &msg) {
    busy_ = 0;
    const int row = rowCount();
    // Views must be told before rows_ grows; the old row count is the new row's index.
    beginInsertRows({}, row, row);
    rows_.push_back({RecvCount, msg});
    endInsertRows();
    ++RecvCount;
    busy_ = 1;
    emit scrollRequested();
    // Tested after the append: the 500th row stays, while the 501st, numbered 500, is removed with
    // all the others and the next message is number 0.
    if (rowCount() > kCap) removeAllRows();
}

void TrafficModel::clear() {
    // The marker is 0 until the first message has been added, and again during each insertion, so
    // a clear arriving from a slot run by the insert signals does nothing.
    if (busy_ == 1) removeAllRows();
}

void TrafficModel::removeAllRows() {
    beginResetModel();
    rows_.clear();
    RecvCount = 0;
    endResetModel();
}

}  // namespace cantester
