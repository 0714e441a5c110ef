#pragma once

#include "Unit_Var.h"

#include <QObject>

/// The design of the sheet the windows show and edit. Every edit happens in a
/// batch; when the outermost batch ends, changed() is emitted once, so a
/// preset, a template or a loaded file redraws once however many fields it sets.
class TDesignDocument : public QObject
{
    Q_OBJECT
public:
    /// A scope of edits: changed() follows when the outermost batch ends.
    class TBatch
    {
    public:
        explicit TBatch(TDesignDocument &document);
        ~TBatch();
        TBatch(const TBatch &) = delete;
        TBatch &operator=(const TBatch &) = delete;

        /// The record to edit while the batch lasts.
        TDesignData &Data() { return FDocument.FData; }

    private:
        TDesignDocument &FDocument;
    };

    explicit TDesignDocument(QObject *parent = nullptr);

    const TDesignData &Data() const { return FData; }

    /// Runs edit(record) as one batch.
    template <typename Editor>
    void Edit(Editor &&edit)
    {
        TBatch batch(*this);
        edit(batch.Data());
    }
    /// Replaces the whole record as one batch.
    void Set(const TDesignData &data);

signals:
    /// The record was edited; emitted once per outermost batch.
    void changed();

private:
    TDesignData FData;
    int FBatches = 0;
};
