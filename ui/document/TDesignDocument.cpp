/*
 * Counts open batches on the document: each TBatch raises the count and its destructor lowers it,
 * emitting changed() when it drops to zero. Set emits it even when the new record equals the old
 * one.
 */
#include "TDesignDocument.h"

TDesignDocument::TBatch::TBatch(TDesignDocument &document)
    : FDocument(document)
{
    ++FDocument.FBatches;
}

TDesignDocument::TBatch::~TBatch()
{
    if (--FDocument.FBatches == 0)
        emit FDocument.changed();
}

TDesignDocument::TDesignDocument(QObject *parent)
    : QObject(parent)
{
}

void TDesignDocument::Set(const TDesignData &data)
{
    TBatch batch(*this);
    batch.Data() = data;
}
