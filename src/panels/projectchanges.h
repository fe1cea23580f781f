#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class Project;
class SelectionList;
class TextField;

// Notices the user's changes to what a project file holds: the requisites, the site, every
// initial-data field, the switches, and rooms or boilers added or removed. Each change raises
// `changed`; a field set to the text it already holds is no change, but typing a value and typing
// the old one back are two. What the program does on its own (start, reset, loading a file) runs
// inside a `Quiet` scope and raises nothing. Results and the entry fields above the tables are not
// part of the project, so they are not watched.
class ProjectChanges : public QObject
{
    Q_OBJECT
public:
    explicit ProjectChanges(Project *project, QObject *parent = nullptr);

    // While one of these lives, changes are taken in without a signal. Scopes may nest.
    class Quiet
    {
    public:
        explicit Quiet(ProjectChanges *changes);
        ~Quiet();
        Quiet(const Quiet &) = delete;
        Quiet &operator=(const Quiet &) = delete;

    private:
        QPointer<ProjectChanges> m_changes;
    };

    bool isQuiet() const { return m_quiet > 0; }

signals:
    void changed();

private:
    void watchPanel(QObject *panel);
    void note();
    // Takes in what every watched field and list holds now.
    void look();

    // What each watched field and list held when last seen, so that a text or selection set to
    // what it already was is not taken for a change.
    QHash<TextField *, QString> m_texts;
    QHash<SelectionList *, int> m_indexes;
    int m_quiet = 0;
};
