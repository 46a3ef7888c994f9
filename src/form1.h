// The main window: its controls, the wiring of their events to the handlers,
// and the handlers of the link (settings, Open, Close, Exit), of Send and of
// Clear.
#pragma once

#include <QWidget>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TMyThread;

namespace cantester {
class SettingsCombo;
class TrafficModel;
class TrafficView;
class TypingLimit;
}  // namespace cantester

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Sets Form1, builds every control as laid out, wires the events and runs
    // FormCreate.
    explicit TForm1(QWidget *parent = nullptr);
    // A port still open is closed as when the window is closed by its frame.
    ~TForm1() override;

    // The controls, owned by the window.
    QGroupBox *GroupBox1;
    QLabel *Label1, *Label2, *Label15, *Label16, *Label17;
    QPushButton *Button_CloseCOM, *Button_OpenCOM;
    cantester::SettingsCombo *Combo_COMPort, *Combo_COMData, *Combo_COMParity, *Combo_COMStop,
        *Combo_COMBaud;
    QPushButton *Button_Exit;
    QGroupBox *GroupBox2;
    QLabel *Label13, *Label14, *Label4, *Label3, *Label12, *Label11, *Label10, *Label9, *Label8,
        *Label7, *Label6, *Label5;
    QLineEdit *Edit_MsgID, *Edit_MODE, *Edit_RTR, *Edit_DLC;
    QLineEdit *Edit_D0, *Edit_D1, *Edit_D2, *Edit_D3, *Edit_D4, *Edit_D5, *Edit_D6, *Edit_D7;
    QPushButton *Button_Send;
    QLineEdit *SendEdit;
    QCheckBox *CANCheckBox;
    QGroupBox *GroupBox3;
    cantester::TrafficView *ListView1;
    QPushButton *Button_Clear;

    // The handlers; each gets the control that raised the event.
    void FormCreate(QObject *Sender);
    void Combo_COMPortChange(QObject *Sender);
    void Combo_COMBaudChange(QObject *Sender);
    void Combo_COMDataChange(QObject *Sender);
    void Combo_COMParityChange(QObject *Sender);
    void Combo_COMStopChange(QObject *Sender);
    void Button_OpenCOMClick(QObject *Sender);
    void Button_CloseCOMClick(QObject *Sender);
    void Button_ExitClick(QObject *Sender);
    void Edit_MODEChange(QObject *Sender);
    void Button_SendClick(QObject *Sender);
    void Button_ClearClick(QObject *Sender);

protected:
    // Closing by the frame while the port is open stops the worker, waits for
    // its end and closes the port, so nothing outlives the window; with the
    // port closed it calls nothing.
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();  // form1_layout.cpp
    void wireEvents();
    template <class Control, class Signal>
    void wire(Control *control, Signal signal, void (TForm1::*handler)(QObject *));

    void showLinkState(bool open);
    void startReceiveWorker();
    void requestWorkerStop();
    void awaitWorkerEnd();
    void closeLinkWithWindow();

    // The running receive worker; empty until a successful Open.
    std::unique_ptr<TMyThread> RecvThread;
    // ListView1's rows, RecvCount and the busy marker.
    cantester::TrafficModel *traffic_ = nullptr;
    cantester::TypingLimit *msgIdLimit_ = nullptr;
};

// The one main window, set before its controls are built.
extern TForm1 *Form1;
