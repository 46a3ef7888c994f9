// The rows of the traffic list: numbering, the 500-row cap, Clear.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "can_text.h"

namespace cantester {

class TrafficModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kCap = 500;  // more rows than this empty the list

    explicit TrafficModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The steps for a row: busy marker 0, append, RecvCount + 1, busy marker 1,
    // scroll request, then the cap.
    void addMessage(const cantester::TCANMessage &msg);
    // Button_ClearClick: empties the list only while the busy marker reads 1.
    void clear();

    int recvCount() const { return RecvCount; }
    int busyMarker() const { return busy_; }

signals:
    void scrollRequested();

private:
    void removeAllRows();  // and RecvCount back to 0

    struct Row { int number; TCANMessage msg; };
    std::vector<Row> rows_;
    int RecvCount = 0;
    int busy_ = 0;
};

}  // namespace cantester
