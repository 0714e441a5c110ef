#pragma once

#include "Platform_Dialogs.h"

#include <QList>
#include <QStringList>

/// Answers the desktop's file, folder, colour, printer and help dialogs
/// instead of showing them, and records what each was asked. Set the answers
/// before the window asks; an unset answer is "cancelled".
class TDialogRecorder
{
public:
    TDialogRecorder()
    {
        FOpen = SetOpenFileHandler([this](QWidget *, const TOpenFileRequest &request) {
            OpenRequests.append(request);
            return OpenAnswers.isEmpty() ? QStringList() : OpenAnswers.takeFirst();
        });
        FSave = SetSaveFileHandler([this](QWidget *, const TSaveFileRequest &request) {
            SaveRequests.append(request);
            return SaveAnswers.isEmpty() ? std::optional<TSaveFileAnswer>() : SaveAnswers.takeFirst();
        });
        FFolder = SetFolderHandler([this](QWidget *, const QString &title, const QString &) {
            FolderTitles.append(title);
            return FolderAnswers.isEmpty() ? QString() : FolderAnswers.takeFirst();
        });
        FColor = SetColorHandler([this](QWidget *, const QColor &initial) {
            ColorRequests.append(initial);
            return ColorAnswers.isEmpty() ? std::optional<QColor>() : ColorAnswers.takeFirst();
        });
        FPrinter = SetPrinterSetupHandler([this](QWidget *, QPrinter &) {
            ++PrinterSetups;
            return PrinterSetupAnswer;
        });
        FHelp = SetHelpHandler([this](QWidget *, int context) { HelpContexts.append(context); });
    }
    ~TDialogRecorder()
    {
        SetOpenFileHandler(FOpen);
        SetSaveFileHandler(FSave);
        SetFolderHandler(FFolder);
        SetColorHandler(FColor);
        SetPrinterSetupHandler(FPrinter);
        SetHelpHandler(FHelp);
    }
    TDialogRecorder(const TDialogRecorder &) = delete;
    TDialogRecorder &operator=(const TDialogRecorder &) = delete;

    QList<QStringList> OpenAnswers;
    QList<std::optional<TSaveFileAnswer>> SaveAnswers;
    QStringList FolderAnswers;
    QList<std::optional<QColor>> ColorAnswers;
    bool PrinterSetupAnswer = false;

    QList<TOpenFileRequest> OpenRequests;
    QList<TSaveFileRequest> SaveRequests;
    QStringList FolderTitles;
    QList<QColor> ColorRequests;
    int PrinterSetups = 0;
    QList<int> HelpContexts;

private:
    TOpenFileHandler FOpen;
    TSaveFileHandler FSave;
    TFolderHandler FFolder;
    TColorHandler FColor;
    TPrinterSetupHandler FPrinter;
    THelpHandler FHelp;
};
