#pragma once

#include <QHash>
#include <QList>
#include <QObject>

#include "calc/textcells.h"

#include <QPointer>
#include <QStringList>
#include <QUndoStack>

class CheckBox;
class Project;
class ProjectChanges;
class SelectionList;
class TextField;
class TextTable;

// Edit → Undo and Redo over what a project file holds: the requisites, every initial-data field,
// list and switch, and the rooms and boilers. Everything one user action changes (a keystroke, a
// pick with the fields it fills, rooms deleted together) is one step; keystrokes that follow each
// other in the same field are one step too. What the program does on its own (start, opening a
// file, New) is no step, and opening a file or New forgets the steps before. The stack is clean
// where the project equals its file, so undoing back to the saved state clears the unsaved mark.
class ProjectHistory : public QObject
{
    Q_OBJECT
public:
    ProjectHistory(Project *project, ProjectChanges *changes, QObject *parent = nullptr);
    ~ProjectHistory() override;

    QUndoStack *stack() { return &m_stack; }
    bool canUndo();
    bool canRedo();

public slots:
    void undo();
    void redo();
    // The project was saved: this is the clean state.
    void markSaved();
    // Another project came in: no steps, and it is clean.
    void forget();
    // Ends the step in the making, so the next change starts a step of its own even in the same
    // field (the keyboard left it).
    void closeStep();

private:
    struct Change;
    class Step;

    void watch(QObject *panel);
    void watchTable(TextTable *table);
    // Whether a change now is the user's, to be kept as a step (not the program's own, and not an
    // undo or redo being replayed).
    bool recording() const;
    void record(Change change);
    // Takes the changes noted since the last step into one step, if the user made them.
    void flush();
    void replay(const QList<Change> &changes, bool forward);
    void lookAgain();

    Project *m_project;
    QUndoStack m_stack;
    QList<Change> *m_pending;
    QHash<TextField *, QString> m_texts;
    QHash<SelectionList *, std::pair<QStringList, int>> m_lists;
    // Each table as the last step left it: a copy that shares the table's cells until the table
    // changes, so the history holds no second copy of the rows.
    QHash<TextTable *, TextCells> m_rows;
    QPointer<ProjectChanges> m_quiet;
    bool m_flushQueued = false;
    bool m_replaying = false;
    bool m_open = false; // the top step may still take keystrokes of its field
};
