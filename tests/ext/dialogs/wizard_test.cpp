/*
 * Drives a wizard of logging pages and compares the exact order in which the sheet and its pages
 * do and undo their steps. Entering a page activates the sheet's side first and then the page's;
 * completing it runs the page's action first and then the sheet's; undoing mirrors both. The sheet
 * and its pages write to one shared log, which the timed steps empty between presses so that each
 * comparison covers a single move. The steps are set up before DoModal, since that call returns
 * only when the wizard has closed.
 */
#include "ext_fixture.h"

using namespace Test;
using Ryk::SheetControl::Back;
using Ryk::SheetControl::Finish;
using Ryk::SheetControl::Next;

namespace {

/// Three logging pages A, B and C in a logging wizard.
struct CThreeStepWizard {
    // Adds the first `pages` pages in order. With 2, the counter lets A and B in and stops at C,
    // which still exists but is not part of the sheet.
    explicit CThreeStepWizard(int pages = 3)
    {
        for (CLoggingPage* page : {&a, &b, &c}) {
            if (pages-- > 0)
                sheet.AddPage(page);
        }
    }

    // Must stay above the sheet and the pages: they keep references to it, so it has to be created
    // before them and destroyed after them.
    Log log;
    CLoggingSheet sheet{log};
    CLoggingPage a{IDD_WIZARD_A, "A", log};
    CLoggingPage b{IDD_WIZARD_B, "B", log};
    CLoggingPage c{IDD_WIZARD_C, "C", log};

    // Hands over the entries and leaves the log empty, so the next call returns only what happened
    // since.
    Log TakeLog() { return std::exchange(log, {}); }
    void Cancel() { Click(sheet, IDCANCEL); }
    bool Shows(const CPropertyPageExt& page) const
    {
        // Being the active page is not enough; its data must have been loaded as well.
        return sheet.GetActivePage() == &page && page.GetPageState() == PPS_DataLoaded;
    }
};

bool IsShown(HWND button)
{
    return ::IsWindowVisible(button) && ::IsWindowEnabled(button);
}

} // namespace

TEST_CASE("Next completes a step and Back undoes it in reverse order")
{
    const CExtApplication application;
    CThreeStepWizard wizard(2);
    Log opening;
    Log next;
    Log back;
    bool showsB = false;
    bool showsA = false;
    bool nextStayedDisabled = false;
    const TimedSteps steps(
        {[&] { opening = wizard.TakeLog(); },
         [&] {
             // The press works on a button that the user cannot click.
             wizard.sheet.SendMessage(PSM_SETWIZBUTTONS, 0, 0);
             wizard.sheet.PressButtonExt(PSBTN_NEXT);
             // The press goes through although the button is disabled, and it must not enable the
             // button as a side effect.
             nextStayedDisabled = !::IsWindowEnabled(SheetButton(wizard.sheet, Next));
         },
         [&] {
             // The result is read one step after the press, not right behind it, which leaves the
             // sheet time to finish the move.
             next = wizard.TakeLog();
             showsB = wizard.Shows(wizard.b);
             wizard.sheet.PressButtonExt(PSBTN_BACK);
         },
         [&] {
             back = wizard.TakeLog();
             showsA = wizard.Shows(wizard.a) && wizard.b.GetPageState() == PPS_Inactive;
             wizard.Cancel();
         }},
        [&] { wizard.sheet.EndDialog(IDABORT); });
    wizard.sheet.DoModal();

    CHECK(opening == Log{"sheet.DoActivate(A)", "A.DoActivate"});
    CHECK(next == Log{"A.DoAction", "sheet.DoAction(A)", "sheet.DoActivate(B)", "B.DoActivate"});
    CHECK(showsB);
    CHECK(nextStayedDisabled);
    // The exact reverse of the entries for Next. A is not activated again, because its activation
    // was never undone.
    CHECK(back ==
          Log{"B.UndoActivate", "sheet.UndoActivate(B)", "sheet.UndoAction(A)", "A.UndoAction"});
    CHECK(showsA);
    // With B already unwound, Cancel finds only A's activation left to undo.
    CHECK(wizard.TakeLog() == Log{"A.UndoActivate", "sheet.UndoActivate(A)"});
}

TEST_CASE("a refused action keeps the page as the user left it, and undoes nothing it did not do")
{
    const CExtApplication application;
    CThreeStepWizard wizard;
    // The page still logs its action before refusing it, so the attempt itself shows in the log.
    wizard.a.m_bRefuseAction = true;
    Cvx::CUnicodeString name(L"Atlas");
    wizard.a.m_exchange = [&](CDataExchangeExt* exchange) {
        DDXX_Text(exchange, IDC_NAME, name, 1, 20);
    };
    Log afterNext;
    std::wstring typed;
    bool showsA = false;
    const TimedSteps steps({[&] {
                                ::SetDlgItemTextW(wizard.a.m_hWnd, IDC_NAME, L"Harbour");
                                wizard.TakeLog();
                                wizard.sheet.PressButtonExt(PSBTN_NEXT);
                            },
                            [&] {
                                afterNext = wizard.TakeLog();
                                showsA = wizard.Shows(wizard.a);
                                wchar_t text[64] = {};
                                ::GetDlgItemTextW(wizard.a.m_hWnd, IDC_NAME, text, 64);
                                typed = text;
                                wizard.Cancel();
                            }},
                           [&] { wizard.sheet.EndDialog(IDABORT); });
    wizard.sheet.DoModal();

    // The sheet's own action is not reached once the page refuses, and no undo follows, since
    // nothing was completed.
    CHECK(afterNext == Log{"A.DoAction"});
    CHECK(showsA);
    CHECK(typed == L"Harbour");
    // The data is saved before the action runs, so the variable holds the typed name although the
    // step was refused.
    CHECK(name == L"Harbour");
}

TEST_CASE("a page whose activation the sheet refuses is taken off, and the step before undone")
{
    const CExtApplication application;
    CThreeStepWizard wizard;
    wizard.sheet.m_nRefusedActivation = IDD_WIZARD_B;
    Log afterNext;
    bool showsA = false;
    const TimedSteps steps({[&] {
                                wizard.TakeLog();
                                wizard.sheet.PressButtonExt(PSBTN_NEXT);
                            },
                            [&] {
                                afterNext = wizard.TakeLog();
                                showsA = wizard.Shows(wizard.a);
                                wizard.Cancel();
                            }},
                           [&] { wizard.sheet.EndDialog(IDABORT); });
    wizard.sheet.DoModal();

    // The sheet is asked before the page, so B itself is never activated and has nothing to undo.
    // A's action had already succeeded and is taken back, the sheet's part first.
    CHECK(afterNext == Log{"A.DoAction", "sheet.DoAction(A)", "sheet.DoActivate(B)",
                           "sheet.UndoAction(A)", "A.UndoAction"});
    CHECK(showsA);
    CHECK(wizard.b.GetPageState() == PPS_Inactive);
}

TEST_CASE("Finish accepts every step, top first, and Cancel undoes every step, newest first")
{
    const CExtApplication application;
    // Each subcase runs the case from the start, with a new application object and a new wizard.
    SUBCASE("Finish")
    {
        CThreeStepWizard wizard;
        Log finish;
        const TimedSteps steps({[&] { wizard.sheet.PressButtonExt(PSBTN_NEXT); },
                                [&] { wizard.sheet.PressButtonExt(PSBTN_NEXT); },
                                [&] {
                                    wizard.TakeLog();
                                    Click(wizard.sheet, Finish);
                                }},
                               [&] { wizard.sheet.EndDialog(IDABORT); });
        // IDOK also shows that the wizard ended through its Finish button, because the fallback
        // closes it with IDABORT.
        CHECK(wizard.sheet.DoModal() == IDOK);
        // The last page completes its action first, and only then does the cleaning start, from C
        // down to A. No activation is undone on this path.
        CHECK(wizard.TakeLog() == Log{"C.DoAction", "sheet.DoAction(C)",
                                      "sheet.DoPostActionCleaning(C)", "C.DoPostActionCleaning",
                                      "sheet.DoPostActionCleaning(B)", "B.DoPostActionCleaning",
                                      "sheet.DoPostActionCleaning(A)", "A.DoPostActionCleaning"});
    }
    SUBCASE("Cancel")
    {
        CThreeStepWizard wizard;
        const TimedSteps steps({[&] { wizard.sheet.PressButtonExt(PSBTN_NEXT); },
                                [&] { wizard.sheet.PressButtonExt(PSBTN_NEXT); },
                                [&] {
                                    wizard.TakeLog();
                                    wizard.Cancel();
                                }},
                               [&] { wizard.sheet.EndDialog(IDABORT); });
        CHECK(wizard.sheet.DoModal() == IDCANCEL);
        // C was activated but its action never ran, so only its activation is undone. B and A have
        // both to take back, the action before the activation.
        CHECK(wizard.TakeLog() == Log{"C.UndoActivate", "sheet.UndoActivate(C)",
                                      "sheet.UndoAction(B)", "B.UndoAction", "B.UndoActivate",
                                      "sheet.UndoActivate(B)", "sheet.UndoAction(A)",
                                      "A.UndoAction", "A.UndoActivate", "sheet.UndoActivate(A)"});
    }
}

TEST_CASE("Back from the third page with the first as rollback page unwinds the second too")
{
    const CExtApplication application;
    CThreeStepWizard wizard;
    bool showsA = false;
    Log back;
    const TimedSteps steps({[&] { wizard.sheet.PressButtonExt(PSBTN_NEXT); },
                            [&] { wizard.sheet.PressButtonExt(PSBTN_NEXT); },
                            [&] {
                                // Set while C is showing, after the forward moves are done, so it
                                // affects only the Back press that follows.
                                wizard.sheet.SetRollbackPage(IDD_WIZARD_A);
                                wizard.TakeLog();
                                wizard.sheet.PressButtonExt(PSBTN_BACK);
                            },
                            [&] {
                                back = wizard.TakeLog();
                                showsA = wizard.Shows(wizard.a);
                                wizard.Cancel();
                            }},
                           [&] { wizard.sheet.EndDialog(IDABORT); });
    wizard.sheet.DoModal();

    // One press unwinds B completely, its action and its activation, but for A only the action.
    // A's activation stays in place because A is the page shown next.
    CHECK(back == Log{"C.UndoActivate", "sheet.UndoActivate(C)", "sheet.UndoAction(B)",
                      "B.UndoAction", "B.UndoActivate", "sheet.UndoActivate(B)",
                      "sheet.UndoAction(A)", "A.UndoAction"});
    CHECK(showsA);
}

TEST_CASE("the buttons follow the requests, also when two are made before either is applied")
{
    const CExtApplication application;
    CThreeStepWizard wizard;
    // Every start value is the opposite of the one expected, so a skipped step fails its check.
    bool firstNext = false;
    bool firstBack = true;
    bool middleNext = false;
    bool middleFinish = true;
    bool lastFinish = false;
    const TimedSteps steps({[&] {
                                firstNext = IsShown(SheetButton(wizard.sheet, Next));
                                firstBack = IsShown(SheetButton(wizard.sheet, Back));
                                wizard.sheet.PressButtonExt(PSBTN_NEXT);
                            },
                            [&] {
                                // Both requests fall into the same step, before the buttons are
                                // looked at. The later one must win: Next is shown and Finish is
                                // not.
                                wizard.b.SetNextPage(-1);
                                wizard.b.SetNextPage(0);
                            },
                            [&] {
                                middleNext = IsShown(SheetButton(wizard.sheet, Next));
                                middleFinish = IsShown(SheetButton(wizard.sheet, Finish));
                                wizard.sheet.PressButtonExt(PSBTN_NEXT);
                            },
                            [&] {
                                // C is the last page, so Finish appears without any request.
                                lastFinish = IsShown(SheetButton(wizard.sheet, Finish));
                                wizard.Cancel();
                            }},
                           [&] { wizard.sheet.EndDialog(IDABORT); });
    wizard.sheet.DoModal();

    CHECK(firstNext);
    CHECK_FALSE(firstBack);
    CHECK(middleNext);
    CHECK_FALSE(middleFinish);
    CHECK(lastFinish);
}

TEST_CASE("navigation that arrives during a step is ignored, and Cancel is refused meanwhile")
{
    const CExtApplication application;
    CThreeStepWizard wizard;
    LRESULT nested = 0;
    BOOL cancelAllowed = TRUE;
    wizard.a.m_exchange = [&](CDataExchangeExt* exchange) {
        // The exchange also runs for other kinds of pass. The saving one takes place in the middle
        // of the Next step, which is the moment this case needs.
        if (exchange->Status() != UDS_Save)
            return;
        // Called directly, as if a second Next arrived while the first is still being handled. The
        // answer of -1 keeps the wizard where it is.
        nested = wizard.a.OnWizardNext();
        cancelAllowed = wizard.a.OnQueryCancel();
    };
    bool showsB = false;
    const TimedSteps steps({[&] { wizard.sheet.PressButtonExt(PSBTN_NEXT); },
                            [&] {
                                showsB = wizard.Shows(wizard.b);
                                wizard.Cancel();
                            }},
                           [&] { wizard.sheet.EndDialog(IDABORT); });
    wizard.sheet.DoModal();

    CHECK(nested == -1);
    CHECK_FALSE(cancelAllowed);
    CHECK(showsB);
    // The refusal lasts only as long as the step. Once it is over, the same page allows Cancel
    // again.
    CHECK(wizard.a.OnQueryCancel());
}

TEST_CASE("pages are found by page id, and a button outside the table is refused")
{
    // The wizard is never opened here: the lookups work on the added pages alone, without a
    // window.
    CThreeStepWizard wizard;
    // Indexes count from zero in the order of adding, so B is 1. An unknown id gives -1 or a null
    // pointer, without an error report.
    CHECK(wizard.sheet.GetPageIndex(IDD_WIZARD_B) == 1);
    CHECK(wizard.sheet.GetPageByID(IDD_WIZARD_C) == &wizard.c);
    CHECK(wizard.sheet.GetPageIndex(4242) == -1);
    CHECK(wizard.sheet.GetPageByID(4242) == nullptr);
    CHECK(wizard.sheet.GetPageIndex(&wizard.b) == 1);

    const ExpectedInternalErrors errors;
    // The two values lie just outside either end of the valid range. Each is refused with one
    // internal error, which makes 2.
    CHECK(wizard.sheet.PressButtonExt(-1) == FALSE);
    CHECK(wizard.sheet.PressButtonExt(PSBTN_MAX + 1) == FALSE);
    CHECK(errors.Count() == 2);
}
