#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class CalculationPanel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TextField;

// The "Расчет и печать" tab: "Выполнить расчет", the maximum hourly loads, the average and annual
// heat, the annual fuel and the print group, bound to the calculation panel. The result fields
// are ordinary text fields: the user may overtype them, and the formulas read what they show.
class CalculationView : public QWidget
{
    Q_OBJECT
public:
    explicit CalculationView(CalculationPanel *panel, QWidget *parent = nullptr);

    CalculationPanel *panel() const;

    QPushButton *calculateButton() const { return m_calculate; }
    QPushButton *printButton() const { return m_print; }
    QLabel *printMessage() const { return m_message; }
    // «Открыть папку»: shown while the print group names a saved report.
    QPushButton *openFolderButton() const { return m_openFolder; }

    // The result fields, numbered as their group numbers its fields.
    QLineEdit *maxLoadField(int row) const { return m_maxLoads.value(row); }
    QLineEdit *averageHeatField(int field) const { return m_averageHeat.value(field); }
    QLineEdit *annualFuelField(int field) const { return m_annualFuel.value(field); }

    QGroupBox *maxLoadsGroup() const { return m_maxLoadsGroup; }
    QGroupBox *averageHeatGroup() const { return m_averageHeatGroup; }
    QGroupBox *annualFuelGroup() const { return m_annualFuelGroup; }
    QGroupBox *printGroup() const { return m_printGroup; }

    // The font of the wait message: a Palatino-like serif, 18 pt.
    static QFont messageFont();
    // The saved message names a whole path, so it is set smaller, in the same face.
    static QFont savedMessageFont();

    // "Исходные данные изменены — выполните расчет", shown while the results are out of date.
    static QString staleText();
    // Asked when printing figures that are out of date or failed.
    static QString printQuestion();
    // Asked when the calculation run before printing failed again.
    static QString failedPrintQuestion();
    QLabel *staleLine() const { return m_stale; }
    bool isShownAsStale() const;

    // «введено вручную»: the tooltip line of a result the user typed over, which shows in italics.
    static QString typedOverText();

    // "2 помещения не рассчитаны и в итоги не вошли", with the number's word forms.
    static QString leftOutText(int rooms);
    // The line under the annual loads, shown while rooms are left out of the totals; a click on
    // it asks for those rooms.
    QLabel *leftOutLine() const { return m_leftOut; }
    // The own needs and the losses of the heat balance, and the boilers against the load.
    QLabel *balanceLines() const { return m_balance; }
    QLabel *boilerCheckLine() const { return m_boilerCheck; }
    // What «Выполнить расчет» runs (by default the panel's calculation alone), also when printing
    // asks for a calculation first.
    void setCalculation(std::function<void()> run) { m_run = std::move(run); }

public slots:
    // How many rooms the last room pass left out of the totals.
    void setLeftOutRooms(int rooms);
    // «Выполнить расчет» as its button does it.
    void calculate();
    // «Печать расчета с выводом в WORD» as its button does it: asks first when the results are
    // out of date or failed.
    void print();

signals:
    // «Открыть папку» was pressed.
    void openFolderRequested();
    // The left-out line was clicked.
    void leftOutRoomsRequested();

private slots:
    void showResultState();
    void showBalance();
    void showBoilerCheck();

private:
    QPointer<CalculationPanel> m_panel;
    QPushButton *m_calculate;
    QGroupBox *m_maxLoadsGroup;
    QGroupBox *m_averageHeatGroup;
    QGroupBox *m_annualFuelGroup;
    QGroupBox *m_printGroup;
    QList<QLineEdit *> m_maxLoads;
    QList<QLineEdit *> m_averageHeat;
    QList<QLineEdit *> m_annualFuel;
    QPushButton *m_print;
    QLabel *m_message;
    QLabel *m_stale;
    QLabel *m_leftOut;
    QLabel *m_balance;
    QLabel *m_boilerCheck;
    std::function<void()> m_run;
    QPushButton *m_openFolder;

    void showPrintMessage();
    bool confirmPrintAfterFailure();
    void showTypedOver(QLineEdit *edit, const TextField *field);
    QList<std::pair<QLineEdit *, TextField *>> m_results;
};
