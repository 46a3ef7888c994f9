// An editable combo box for one serial setting.
#pragma once

#include <QComboBox>
#include <QStringList>

namespace cantester {

// The operator picks an item or types any text, completed inline from the
// items whatever its case; typed text is never added as an item. The index
// follows the text: a text that is one of the items (in any case) selects it
// and takes its spelling, any other leaves no item selected (-1) and stays as
// typed. Qt alone would keep the index of the last item picked.
// As built: the items, none selected, an empty text.
class SettingsCombo : public QComboBox {
    Q_OBJECT
public:
    SettingsCombo(const QStringList &items, QWidget *parent);

signals:
    // The text changed, by an item picked or by editing; currentIndex() already
    // matches the new text.
    void changed();

private:
    void selectItemOfText(const QString &text);
};

}  // namespace cantester
