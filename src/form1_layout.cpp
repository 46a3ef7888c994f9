// The window as built: every control with its place, size, text, typing
// limit, tab order and enabled state.
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <array>
#include <string_view>

#include "application.h"
#include "form1.h"
#include "link.h"
#include "row_cells.h"
#include "settings_combo.h"
#include "traffic.h"
#include "traffic_view.h"
#include "typing_limit.h"

namespace {

using cantester::SettingsCombo;

// The places are laid out for MS Sans Serif 8 pt, 13 pixels high at 96 dpi;
// DejaVu Sans 8 pt is the nearest sans-serif, and as high.
QFont windowFont() {
    QFont font(QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}, 8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// Places are laid out for a font 13 pixels high and scale with the font in use.
class Scale {
public:
    explicit Scale(const QFont &font) : ratio_(QFontMetrics(font).height() / 13.0) {}
    int operator()(int pixels) const { return qRound(pixels * ratio_); }
    QRect operator()(int left, int top, int width, int height) const {
        return {(*this)(left), (*this)(top), (*this)(width), (*this)(height)};
    }

private:
    double ratio_;
};

template <class Control>
Control *named(Control *control, const char *name) {
    control->setObjectName(QLatin1String(name));
    return control;
}

QStringList itemList(const auto &items) {
    QStringList list;
    for (const std::string_view item : items)
        list.append(QString::fromLatin1(item.data(), static_cast<qsizetype>(item.size())));
    return list;
}

}  // namespace

void TForm1::buildControls() {
    setWindowTitle(QStringLiteral("Form1"));
    setWindowIcon(cantester::programIcon());
    setFont(windowFont());
    // The button-face colour behind the controls.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    const Scale scale(font());

    // The controls stand on a widget of fixed size: resizing the window moves
    // none of them, and a window smaller than they need gets scroll bars.
    auto *scrollArea = new QScrollArea(this);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setFocusPolicy(Qt::NoFocus);  // not a tab stop of its own
    auto *client = new QWidget;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea);

    const auto label = [&](QWidget *parent, const char *name, const char *caption, int left,
                           int top) {
        auto *control = named(new QLabel(QString::fromLatin1(caption), parent), name);
        control->move(scale(left), scale(top));
        control->adjustSize();  // labels size themselves to their text
        return control;
    };
    const auto button = [&](QWidget *parent, const char *name, const char *caption, QRect place) {
        auto *control = named(new QPushButton(QString::fromLatin1(caption), parent), name);
        control->setGeometry(place);
        control->setAutoDefault(false);  // neither Enter nor Esc presses a button
        control->setDefault(false);
        return control;
    };
    const auto combo = [&](QWidget *parent, const char *name, const auto &items, QRect place) {
        auto *control = named(new SettingsCombo(itemList(items), parent), name);
        control->setGeometry(place);
        return control;
    };
    const auto edit = [&](QWidget *parent, const char *name, const char *text, QRect place) {
        auto *control = named(new QLineEdit(QString::fromLatin1(text), parent), name);
        control->setGeometry(place);
        return control;
    };
    const auto groupBox = [&](const char *name, const char *title, QRect place) {
        auto *control = named(new QGroupBox(QString::fromLatin1(title), client), name);
        control->setGeometry(place);
        return control;
    };

    GroupBox1 = groupBox("GroupBox1", "", scale(8, 16, 457, 121));
    Label1 = label(GroupBox1, "Label1", "COM Port", 16, 20);
    Label2 = label(GroupBox1, "Label2", "Baud Rate", 120, 20);
    Label15 = label(GroupBox1, "Label15", "Data Bit", 16, 68);
    Label16 = label(GroupBox1, "Label16", "Parity Bit", 120, 68);
    Label17 = label(GroupBox1, "Label17", "Stop Bit", 224, 68);
    Button_CloseCOM = button(GroupBox1, "Button_CloseCOM", "Close COM", scale(334, 72, 75, 25));
    Button_OpenCOM = button(GroupBox1, "Button_OpenCOM", "Open COM", scale(334, 32, 75, 25));
    using namespace cantester;  // the items of the settings boxes
    Combo_COMPort = combo(GroupBox1, "Combo_COMPort", kPortItems, scale(16, 36, 89, 21));
    Combo_COMData = combo(GroupBox1, "Combo_COMData", kDataBitsItems, scale(16, 84, 89, 21));
    Combo_COMParity = combo(GroupBox1, "Combo_COMParity", kParityItems, scale(120, 84, 89, 21));
    Combo_COMStop = combo(GroupBox1, "Combo_COMStop", kStopBitsItems, scale(224, 84, 89, 21));
    Combo_COMBaud = combo(GroupBox1, "Combo_COMBaud", kBaudItems, scale(120, 36, 89, 21));
    Button_Exit = button(client, "Button_Exit", "Exit", scale(632, 296, 89, 25));

    GroupBox2 = groupBox("GroupBox2", "Send CAN Message", scale(8, 152, 457, 177));
    Label13 = label(GroupBox2, "Label13", "RTR", 160, 20);
    Label14 = label(GroupBox2, "Label14", "DLC", 200, 20);
    Label4 = label(GroupBox2, "Label4", "MODE", 120, 20);
    Label3 = label(GroupBox2, "Label3", "ID(Hex)", 48, 20);
    // Label5 stands above Edit_D0, and so on to Label12 above Edit_D7.
    QLabel *TForm1::*const dataLabels[] = {&TForm1::Label5,  &TForm1::Label6, &TForm1::Label7,
                                           &TForm1::Label8,  &TForm1::Label9, &TForm1::Label10,
                                           &TForm1::Label11, &TForm1::Label12};
    for (int n = 0; n < 8; ++n) {
        const QByteArray name = "Label" + QByteArray::number(5 + n);
        const QByteArray caption = "D" + QByteArray::number(n) + "(H)";
        this->*dataLabels[n] =
            label(GroupBox2, name.constData(), caption.constData(), 20 + 44 * n, 68);
    }
    Edit_MsgID = edit(GroupBox2, "Edit_MsgID", "7FF", scale(16, 36, 97, 21));
    Edit_MODE = edit(GroupBox2, "Edit_MODE", "0", scale(120, 36, 33, 21));
    Edit_RTR = edit(GroupBox2, "Edit_RTR", "0", scale(160, 36, 33, 21));
    Edit_DLC = edit(GroupBox2, "Edit_DLC", "0", scale(200, 36, 33, 21));
    QLineEdit *TForm1::*const dataEdits[] = {&TForm1::Edit_D0, &TForm1::Edit_D1, &TForm1::Edit_D2,
                                             &TForm1::Edit_D3, &TForm1::Edit_D4, &TForm1::Edit_D5,
                                             &TForm1::Edit_D6, &TForm1::Edit_D7};
    for (int n = 0; n < 8; ++n) {
        const QByteArray name = "Edit_D" + QByteArray::number(n);
        this->*dataEdits[n] =
            edit(GroupBox2, name.constData(), "00", scale(16 + 44 * n, 84, 37, 21));
        new cantester::TypingLimit(this->*dataEdits[n], 2);
    }
    // Edit_MODEChange switches the identifier's limit between 3 and 8.
    msgIdLimit_ = new cantester::TypingLimit(Edit_MsgID, 3);
    new cantester::TypingLimit(Edit_MODE, 1);
    new cantester::TypingLimit(Edit_RTR, 1);
    new cantester::TypingLimit(Edit_DLC, 1);
    Button_Send = button(GroupBox2, "Button_Send", "Send", scale(368, 142, 81, 25));
    SendEdit = edit(GroupBox2, "SendEdit", "", scale(15, 144, 330, 21));
    CANCheckBox = named(new QCheckBox(QStringLiteral("Use CAN Message"), GroupBox2), "CANCheckBox");
    CANCheckBox->setGeometry(scale(15, 120, 121, 17));
    CANCheckBox->setChecked(true);

    GroupBox3 = groupBox("GroupBox3", "Receive CAN Message", scale(8, 344, 713, 217));
    traffic_ = new cantester::TrafficModel(this);
    ListView1 = named(new cantester::TrafficView(GroupBox3), "ListView1");
    ListView1->setGeometry(scale(6, 20, 699, 149));
    ListView1->setModel(traffic_);
    // "No.", "Mode", "ID", "RTR", "DLen", "D0" to "D7"; 50 is a new column's width.
    constexpr std::array<int, cantester::kColumnCount> columnWidths{40, 80, 80, 50, 50, 50, 50,
                                                                    50, 50, 50, 50, 50, 50};
    for (int column = 0; column < cantester::kColumnCount; ++column)
        ListView1->setColumnWidth(column, scale(columnWidths[static_cast<std::size_t>(column)]));
    Button_Clear = button(GroupBox3, "Button_Clear", "Clear", scale(304, 176, 89, 25));

    Button_CloseCOM->setEnabled(false);
    Button_Send->setEnabled(false);

    // Tab order: the window's boxes in turn, each box's controls in its own
    // order. ListView1 is no tab stop; disabled controls are passed over.
    QWidget *const tabOrder[] = {
        Button_CloseCOM, Button_OpenCOM, Combo_COMPort, Combo_COMData, Combo_COMParity,
        Combo_COMStop,   Combo_COMBaud,  Button_Exit,   Edit_MsgID,    Edit_MODE,
        Edit_RTR,        Edit_DLC,       Edit_D0,       Edit_D1,       Edit_D2,
        Edit_D3,         Edit_D4,        Edit_D5,       Edit_D6,       Edit_D7,
        Button_Send,     SendEdit,       CANCheckBox,   Button_Clear};
    for (std::size_t i = 0; i + 1 < std::size(tabOrder); ++i)
        QWidget::setTabOrder(tabOrder[i], tabOrder[i + 1]);

    const QRect used = client->childrenRect();
    client->setFixedSize(used.x() + used.width(), used.y() + used.height());
    scrollArea->setWidget(client);

    move(182, 77);
    resize(scale(750), scale(593));
}
