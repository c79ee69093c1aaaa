#pragma once
// Resource ids of the panels and menu bars of "kdview.uir", the numbers of
// their controls and the ids of the menu items the viewer's routines use.
#include "viewer/prepare/report_file.h"

namespace viewer {

inline constexpr const char* kViewerResourceFile = "kdview.uir";

// Panels by resource id (13 is not used).
inline constexpr int kDipsPanelId = kDipsReport.panel;
inline constexpr int kENProtocolPanelId = kENProtocolReport.panel;
inline constexpr int kENDetailPanelId = 3;
inline constexpr int kSubProjectPanelId = 4;
inline constexpr int kCopyContentsPanelId = 5;
inline constexpr int kFormatGraphPanelId = 6;
inline constexpr int kHarmonicsPanelId = 7;
inline constexpr int kLanguagePanelId = 8;
inline constexpr int kMainPanelId = 9;
inline constexpr int kAnalysisPanelId = 10;
inline constexpr int kDescriptionPanelId = 11;
inline constexpr int kSubProjectChooserPanelId = 12;
inline constexpr int kStatisticsPanelId = 14;
inline constexpr int kSignalFeaturesPanelId = 15;
inline constexpr int kVectorPanelId = 16;

// Menu bars by resource id.
inline constexpr int kMainMenuBarId = 1;
inline constexpr int kPopupMenuBarId = 2;

namespace mainpanel {
inline constexpr int kGraph = 2;
inline constexpr int kPlotKind = 3;
inline constexpr int kBlackMin = 4, kBlackMax = 5, kRedMin = 6, kRedMax = 7;
inline constexpr int kDifference = 8, kBlackCursor = 9, kRedCursor = 10;
inline constexpr int kZoomXY = 11, kAnalysisKind = 12, kZoomY = 13, kZoomX = 14;
inline constexpr int kDipsCommand = 15;
inline constexpr int kZoom = 16;  // the zoom command
inline constexpr int kCombineSecond = 17, kCombineOperation = 18, kCombineFirst = 19;
inline constexpr int kLegend = 20;
inline constexpr int kPointFrequency = 21;
inline constexpr int kBlackX = 22, kBlackY = 23, kDeltaX = 24, kDeltaY = 25;
inline constexpr int kCursorFrame = 26;
inline constexpr int kRedX = 27, kRedY = 28;
inline constexpr int kPlotItems = 29;
inline constexpr int kPlace = 30, kTitle = 31, kProjectPath = 32, kDescription = 33;
inline constexpr int kRatedPlot = 34, kRubberBand = 35, kRestore = 36, kRatedList = 37;
inline constexpr int kTimer = 38;
inline constexpr int kFirstEvent = 39, kBackEvent = 40, kForwardEvent = 41, kLastEvent = 42;
inline constexpr int kEventList = 43;
}  // namespace mainpanel

namespace analysispanel {
inline constexpr int kSingleEvent = 2;
inline constexpr int kStart = 5;
inline constexpr int kOverview = 6;
inline constexpr int kLastTime = 7, kLastDate = 8, kDuration = 9, kFirstTime = 10, kFirstDate = 11;
inline constexpr int kEventFiles = 12;
inline constexpr int kAnalysisKind = 13;
inline constexpr int kResolution = 14;
inline constexpr int kReferenceVoltage = 15, kDipThreshold = 16;
inline constexpr int kTimeZoom = 17, kTimeRestore = 18, kOnlineView = 19, kSubProject = 20;
inline constexpr int kFullPeriod = 22;
}  // namespace analysispanel

namespace descriptionpanel {
inline constexpr int kConditions = 2, kText = 3, kClose = 4;
}

namespace formatgraphpanel {
inline constexpr int kYName = 2, kTitle = 3, kXName = 4, kOk = 5, kCancel = 6;
}

namespace signalfeaturespanel {
inline constexpr int kLineStyle = 2, kColor = 3, kPlotStyle = 4, kPointStyle = 6, kLabel = 7;
inline constexpr int kOk = 8, kCancel = 9;
}  // namespace signalfeaturespanel

namespace statisticspanel {
inline constexpr int kTable = 2;
}

namespace enprotocolpanel {
inline constexpr int kText = kENProtocolReport.control;
inline constexpr int kFirstLed = 3, kLastLed = 17;
inline constexpr int kBars = 20;
inline constexpr int kFirstDetail = 21, kLastDetail = 27;
inline constexpr int kClose = 28, kPrint = 29;
}  // namespace enprotocolpanel

namespace endetailpanel {
inline constexpr int kGraph = 19;
inline constexpr int kPrint = 20, kClose = 21;
inline constexpr int kOrder = 22;
inline constexpr int kPicture = 27;
}  // namespace endetailpanel

namespace harmonicspanel {
inline constexpr int kCurrent = 2, kSlider = 3, kLastTime = 4, kShownTime = 5, kFirstTime = 6;
inline constexpr int kPhase = 7, kInsertPlot = 8, kGraph = 9;
}  // namespace harmonicspanel

namespace vectorpanel {
inline constexpr int kSlider = 2, kLastTime = 3, kShownTime = 4, kFirstTime = 5;
inline constexpr int kCurrentGraph = 6, kVoltageGraph = 7;
inline constexpr int kInsertVoltage = 20, kInsertCurrent = 21;
}  // namespace vectorpanel

namespace dipspanel {
inline constexpr int kTable = kDipsReport.control, kGraph = 3, kPostTime = 4, kPreTime = 5, kClose = 6,
                     kDescription = 7;
}

namespace subprojectpanel {
inline constexpr int kRmsEvents = 2, kWaveformEvents = 3, kExtract = 4;
}

namespace copycontentspanel {
inline constexpr int kOk = 2, kKinds = 3;
}

namespace languagepanel {
inline constexpr int kOk = 2, kLanguage = 3;
}

namespace chooserpanel {
inline constexpr int kProjects = 2, kCancel = 3, kChoose = 4;
}

// Items of the main panel's menu bar (menus and items share one id range).
namespace mainmenu {
inline constexpr int kProjectMenu = 1, kOpen = 2, kRefresh = 3, kOnlineView = 4, kCopyToDisk = 5, kQuit = 6;
inline constexpr int kResultsMenu = 7, kResultView = 8, kResultsTable = 9, kAnalysis = 11, kDescription = 12;
inline constexpr int kExportMenu = 13, kExportAll = 16, kDecimalComma = 17, kExportPlotted = 18;
inline constexpr int kOptionsMenu = 14, kDateWithTime = 19, kLanguage = 20, kYAxis = 21;
inline constexpr int kReportMenu = 22, kCreateTemplate = 23, kLoadReport = 24, kReportOptions = 25;
}  // namespace mainmenu

// The context menu of graphs, text boxes and tables.
namespace popupmenu {
inline constexpr int kMenu = 2;
inline constexpr int kCopy = 3, kSaveBitmap = 4, kPrint = 5, kExportText = 6, kInsertObject = 7;
}  // namespace popupmenu

}  // namespace viewer
