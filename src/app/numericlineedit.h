#pragma once

#include <QLineEdit>
#include <QPointer>

#include "panels/fields.h"

// A line edit for a numeric field. Every change the user tries is first put to the field's rule,
// before anything is shown: a "," shows as "."; a text the field refuses (a letter, a second
// point) never appears, and the edit keeps its text, caret and selection. Unfinished entries
// ("-", "1e") are shown; an emptied field shows "0".
class NumericLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit NumericLineEdit(QWidget *parent = nullptr);
    explicit NumericLineEdit(NumericField *field, QWidget *parent = nullptr);

    NumericField *field() const { return m_field; }
    // Binds the edit to `field` both ways (see bindTextField). Call once.
    void setField(NumericField *field);

    // "Число введено не полностью": shown beside an edit whose unfinished number is not taken.
    static QString unfinishedHint();
    // Whether the edit holds an unfinished number ("-", "1e"); if so, says so beside it and takes
    // the keyboard there, so the number can be finished.
    bool refuseUnfinished();

private:
    class RuleValidator;

    QPointer<NumericField> m_field;
};
