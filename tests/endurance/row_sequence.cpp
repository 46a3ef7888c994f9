#include "row_sequence.h"

#include <QAbstractItemModel>
#include <string>

#include "row_cells.h"
#include "sequence.h"

namespace endurance {

std::optional<std::uint32_t> rowSequence(const QAbstractItemModel &rows, int row) {
    const auto cell = [&](int column) { return rows.data(rows.index(row, column)).toString(); };
    if (cell(1) != QLatin1String("29-Bit") || cell(3) != QLatin1String("N") ||
        cell(4) != QLatin1String("8"))
        return std::nullopt;
    // The line again, as vadapter wrote it: e, the identifier, the DLC, the data.
    QString text = QStringLiteral("e%1%2").arg(cell(2), 8, QLatin1Char('0')).arg(cell(4));
    for (int column = cantester::kFirstDataColumn; column < cantester::kColumnCount; ++column)
        text += cell(column).trimmed().rightJustified(2, QLatin1Char('0'));
    return vadapter_test::sequenceNumber(text.toStdString());
}

}  // namespace endurance
