// ListView1: the report list of received messages over the traffic model.
#pragma once

#include <QTableView>

namespace cantester {

// Whole rows, several at once; read-only; grid lines; rows in the order they
// came, under a header that a click does not sort; passed over by Tab but
// selectable by mouse; the selection stays visible without focus.
class TrafficView : public QTableView {
    Q_OBJECT
public:
    explicit TrafficView(QWidget *parent);

    // What a new row asks for: the view moves down by one row, as far as the
    // rows allow.
    void scrollDownOneRow();
};

}  // namespace cantester
