/*
 * Runs the export of one page behind the save dialog. ExportPageAs asks for a target, builds it
 * from the chosen path and filter, and hands it to ExportTo, which checks the target against the
 * page's inputs, asks before overwriting, exports under a busy cursor and may offer to open the
 * result. Errors of the export's own type, and allocation failures raised anywhere in that chain,
 * end in an error box instead of escaping.
 */
#include "Workflow_PageExport.h"

#include "LumistoError.h"
#include "Output_Shell.h"
#include "Platform_Dialogs.h"
#include "Platform_Guards.h"
#include "Platform_Message.h"
#include "RenderContext.h"

#include <new>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

void ExportTo(const TExportTarget &target, const TRenderContext &context, const TPageExport &page)
{
    QStringList inputs = page.Inputs;
    // The design's background picture is an input of every page, so it joins the page's own list
    // before the check.
    inputs.append(context.Design.BackPicture);
    RefuseOutputsOverInputs({target.Path}, inputs);
    if (target.Exists
        && ShowMessageBox(OverwriteQuestion(target.Path), TMsgDlgType::Confirmation, SoundWarning, TMsgButtons::YesNo)
               != TModalResult::Yes)
        return;
    TExportOutcome outcome;
    {
        // The busy cursor lives only for the export itself, so it is gone again before the
        // question about opening the result.
        const TBusyCursor busy;
        // A print-shop target is drawn by its own painter; every other target uses the full-scale
        // page painter and the PDF image name.
        outcome = target.PrintShop ? ExportPrintShopPage(target, context, page.PrintShopPaint)
                                   : ExportSinglePage(target, page.Paint, page.PdfImageName);
    }
    if (outcome.OfferToOpen
        && ShowMessageBox(PdfCreatedQuestion(), TMsgDlgType::Confirmation, SoundInformation, TMsgButtons::YesNo)
               == TModalResult::Yes)
        ShellOpen(outcome.Path, TShellVerb::Open);
}

void ShowFailure(const QString &text)
{
    ShowMessageBox(text, TMsgDlgType::Error, SoundError, TMsgButtons::OK);
}

} // namespace

void ExportPageAs(QWidget *parent, const TRenderContext &context, const TPageExport &page)
{
    TSaveFileRequest request;
    request.Title = ExportDialogTitle();
    request.Filters = SinglePageExportFilters();
    request.FileName = page.FileName;
    const std::optional<TSaveFileAnswer> answer = PromptSaveFile(parent, request);
    if (!answer)
        return;
    try {
        // The filter index is passed on one higher, e.g. the dialog's filter 0 becomes 1.
        ExportTo(SinglePageExportTarget(answer->Path, answer->FilterIndex + 1), context, page);
    } catch (const ELumistoError &error) {
        ShowFailure(error.Message());
    } catch (const std::bad_alloc &) {
        ShowFailure(u"Zu wenig Arbeitsspeicher."_s);
    }
}
