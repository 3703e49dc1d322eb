#pragma once

#include "markup/date_time/date_time_text.h"
#include "markup/markup_inserter.h"

#include <QDialog>

#include <functional>
#include <memory>

class IniFile;
namespace Ui {
class TData;
}

// "Вставка дата и время": the date or the time, picked, replaces the selection. Created once at
// start-up; the date/time choice is kept from one use to the next.
class TData : public QDialog {
    Q_OBJECT

public:
    TData(const IniFile& ini, MarkupInserter inserter, QWidget* parent = nullptr);
    ~TData() override;

    // Stores the check box's state as the "Date&Time" option. The options dialog owns that
    // option: it sets its own date/time check box and runs its ApplyOptions here.
    void setStoreAskSetting(std::function<void(bool ask)> store) { m_store = std::move(store); }
    void setClock(date_time::Clock clock) { m_clock = std::move(clock); }

    // The texts "Вставить" would insert, as last recomputed.
    QString dateText() const { return m_dateText; }
    QString timeText() const { return m_timeText; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void readAskSetting();
    void recompute();
    void storeAskSetting();
    void RadioButton1Click();
    void RadioButton3Click();
    void SpeedButton1Click();
    void SpeedButton2Click();

    std::unique_ptr<Ui::TData> m_ui;
    const IniFile& m_ini;
    MarkupInserter m_inserter;
    std::function<void(bool)> m_store;
    date_time::Clock m_clock;
    QString m_dateText;
    QString m_timeText;
};
