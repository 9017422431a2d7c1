// The meet report form's captions in the interface language.
#include "reports/frmRptMeet.h"

#include <vector>

namespace ks {

// Fills the form from one table of text numbers, then lets the mode have the last word. It can run
// again at a language change, because nothing here depends on the captions a control carried
// before.
void frmRptMeet::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // Index -1 marks a control that stands alone, while 0 and up picks one member of a control
    // array. For example c("SSOSex", 2, 376) gives text 376 to the third choice of SSOSex, and
    // c("chkBest", -1, 787) gives text 787 to the single box.
    auto c = [](const char* control, int index, int id) {
        return ui::CaptionItem{QString::fromLatin1(control), index, P::Caption, id};
    };
    // Built once, at the first call, and shared by every form of this class. That works across
    // languages because the rows hold text numbers and no words. A control may have several rows:
    // cmdSaveRpt takes both a tooltip and a caption.
    static const std::vector<ui::CaptionItem> table = {
        {QString(), -1, P::Caption, 7},
        // clang-format off
        c("chkBest", -1, 787), c("chkBlank", -1, 749), c("chkCompNo", -1, 6347), c("chkDQ", -1, 751),
        c("chkFirstSwims", -1, 790), c("chkInactive", -1, 276), c("chkIncBirthDate", -1, 792),
        c("chkIncMark", -1, 741), c("chkLabelsByNumber", -1, 742), c("chkLineUp", -1, 763),
        c("chkNewPage", -1, 788), c("chkNoImprove", -1, 765), c("chkNoTimes", -1, 761),
        c("chkOneAthlete", -1, 743), c("chkOnlyEligible", -1, 762), c("chkParticipant", -1, 750),
        c("chkPercent", -1, 766), c("chkRegID", -1, 793), c("chkRelays", -1, 794), c("chkSignup", -1, 755),
        c("chkSince", -1, 767), c("chkStandards", -1, 771), c("chkTeamTotals", -1, 791), c("chkWindReading", -1, 757),
        c("cmdClearMulti", -1, 6346), c("cmdMultiMeets", -1, 6345),
        // clang-format on
        {QStringLiteral("cmdSaveRpt"), -1, P::ToolTip, 704},
        {QStringLiteral("cmdSaveRpt"), -1, P::Caption, 11415},
        c("Label3", -1, 756),
        // clang-format off
        c("LabelArray", 0, 782), c("LabelArray", 1, 323), c("LabelArray", 2, 781), c("LabelArray", 3, 272),
        c("LabelArray", 4, 325), c("LabelArray", 5, 271), c("LabelArray", 6, 768),
        c("lblAth", 0, 744), c("lblAth", 6, 571), c("lblAth", 9, 736), c("lblAth", 10, 735), c("lblAth", 11, 795),
        c("lblCombo", 0, 772), c("lblDivision", -1, 712), c("lblFilter", 4, 141), c("lblFilter", 5, 140),
        c("lblRelayRunners", -1, 739), c("lblSession", -1, 152),
        c("lblTopN", 0, 754), c("lblTopN", 1, 753), c("lblTopN", 2, 752),
        c("optParticipate", 0, 746), c("optParticipate", 1, 747), c("optReport", 0, 806), c("optReport", 1, 807),
        c("optSort", 0, 799), c("optSort", 1, 801), c("optSort", 2, 723), c("optSort", 3, 800), c("optSort", 4, 180),
        c("optSort", 5, 802), c("optTag", 0, 789), c("optTag", 1, 786), c("optUseEntries", 0, 805),
        c("optUseEntries", 1, 804), c("pnlMultiMeets", -1, 6344), c("SSCPrint", 0, 702), c("SSCPrint", 1, 222),
        c("ssfAwards", -1, 748), c("SSFCompLabels", -1, 740), c("SSFEvent", -1, 784), c("SSFImprove", -1, 764),
        c("ssfLabels", 0, 773), c("ssfMeetType", -1, 803), c("SSFOptions", -1, 760), c("SSFOrient", -1, 796),
        c("SSfParticipation", -1, 745), c("SSFPrelim", -1, 758), c("SSFrame1", -1, 324), c("SSFrameTeam", -1, 731),
        c("SSFRelaySwimmers", -1, 738), c("SSFSortBy", -1, 722), c("SSFSplits", -1, 561), c("ssFStandards", -1, 460),
        c("SSFStrokeDist", -1, 783), c("SSOEvent", 2, 785), c("SSOI_R", 0, 321), c("SSOI_R", 1, 358),
        c("SSOOrient", 0, 797), c("SSOOrient", 1, 798), c("SSOPrelim", 0, 759), c("SSOPrelim", 4, 267),
        c("SSOSex", 0, 135), c("SSOSex", 1, 134), c("SSOSex", 2, 376), c("SSOSex", 3, 262),
        c("SSOSplits", 0, 378), c("SSOSplits", 1, 769), c("SSOSplits", 2, 770),
        c("SSPInfo", -1, 703), c("SSPWait", -1, 703),
        // clang-format on
    };
    // The table has to go first, since some boxes are reused by the modes. chkTeamTotals gets text
    // 791 here and, on the entry spreadsheet, text 2560 from SetModeCaptions. Before the first
    // showing loaded_ is false and the mode step is skipped; Form_Load reaches it later through
    // the arranging methods.
    ui::ApplyCaptions(this, table);
    // The mode's own captions stand over the table's.
    if (loaded_)
        SetModeCaptions();
}

} // namespace ks
