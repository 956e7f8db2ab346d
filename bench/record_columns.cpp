// The records' own columns of the file list under Wine (View > 記録の内容を列に表示), over COUNT
// (10,000) records of the castle-duel sample with players and maps of their own:
//   record_columns [COUNT] [TURNS]   (10,000, 3)
// Each measure runs TURNS times, each time in a process of its own that starts as the program
// does (record_columns turn KIND COUNT RESULT), so that no measure runs on a heap that another
// has grown; the best turn of each figure counts, but for the opening's ratio: the median turn's.
//  - list: the bare listing of the folder (as bench/file_list.sh times it), then File > Add
//    folder with the columns on, from the browser's close to the end of the command, which draws
//    the first page: at most 1.3 times the bare listing of the same turn. Then the list scrolled
//    page by page to its last row, each page with its drawing, beside decoding the settings of the
//    page's new rows alone (at the mean cost of a record in the decode turn): at most 1.2 times,
//    over all pages and page by page (the median and the worst page are shown). For comparison,
//    the pages drawn again scrolling back up (their cells made) and the pages of the list without
//    the columns.
//  - plain: the bare listing and File > Add folder with the columns off, for comparison.
//  - decode: the rows listed as the sort finds them, copies of their records decoded alone
//    (settings only), each timed.
//  - sort: the first sort by the map, from the click on its heading to the end of the sort, the
//    records read under the progress dialog: at most 1.3 times decoding those records alone; then
//    the same column the other way: at most 20 ms, beside a sort of the rows by their ids alone
//    and a reversal of them by their ids alone.
//  - memory: the process's working set with the rows listed and drawn without the columns,
//    beside its peak working set after the columns drawn page by page to the last row and a sort
//    by each of them (the search's measure): at most 400 bytes a record more.
#include "WindowBench.h"

#include "MessageBoxRecorder.h"
#include "ReadBackSort.h"
#include "record/CKarRecord.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using windowbench::Median;
using windowbench::Now;

namespace {

const char* const kMaps[] = {"highland_fords", "twin_rivers", "salt_marsh", "crown_isles", "frost_pass", "ember_wastes", "old_kingdoms"};

// The records lie in the player's saved-game folder, where the browser opens by itself: Wine's
// browser at times refuses to be moved to another folder.
std::string RecordFolder()
{
    return CKarRecord().GetInitialFolder();
}

std::vector<std::string> Paths(int count)
{
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        char name[32];
        wsprintfA(name, "\\tv_columns_%05d.rec", i);
        paths.push_back(RecordFolder() + name);
    }
    return paths;
}

void ClickColumn(CMainWnd& mainWnd, int column)
{
    NMLISTVIEW click = {};
    click.hdr.hwndFrom = mainWnd.list.window;
    click.hdr.idFrom = 100;
    click.hdr.code = LVN_COLUMNCLICK;
    click.iItem = -1;
    click.iSubItem = column;
    SendMessageA(mainWnd.window, WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&click));
}

void ToggleColumns(CMainWnd& mainWnd)
{
    SendMessageA(mainWnd.window, WM_COMMAND, ID_VIEW_RECORD_COLUMNS, 0);
}

// The main window on the screen, with a row for each path (added hidden).
bool ShowMainWindow(CMainWnd& mainWnd, const std::vector<std::string>& paths = {})
{
    if (!windowbench::OpenMainWindow(mainWnd, paths))
        return false;
    mainWnd.list.SelectItem(0);
    ShowWindow(mainWnd.window, SW_SHOW);
    UpdateWindow(mainWnd.window);
    return true;
}

// Under Wine, the list moves the rows of a sort in place: reversing them costs it far more than
// keeping them.
int CALLBACK CompareIdsDescending(LPARAM id1, LPARAM id2, LPARAM sortParam)
{
    return readbacksort::CompareIds(id2, id1, sortParam);
}

int TopRow(CMainWnd& mainWnd)
{
    return static_cast<int>(mainWnd.list.SendMsg(LVM_GETTOPINDEX, 0, 0));
}

int RowsPerPage(CMainWnd& mainWnd)
{
    return static_cast<int>(mainWnd.list.SendMsg(LVM_GETCOUNTPERPAGE, 0, 0));
}

void ScrollPage(CMainWnd& mainWnd, WPARAM way)
{
    mainWnd.list.SendMsg(WM_VSCROLL, way, 0);
    UpdateWindow(mainWnd.list.window);
}

using Figures = std::map<std::string, double>;

int ListTurn(int count, Figures& figures)
{
    std::string folder = RecordFolder();
    CMainWnd mainWnd;
    if (!ShowMainWindow(mainWnd))
        return 1;
    ToggleColumns(mainWnd);
    figures["bare"] = windowbench::BareListing(folder);
    {
        windowbench::FolderChoice choice(folder);
        SendMessageA(mainWnd.window, WM_COMMAND, ID_FOLDER_ADD, 0);
        figures["added"] = Now() - choice.closed;
    }
    if (mainWnd.list.GetItemCount() != count) {
        std::printf("the list holds %d rows, not %d\n", mainWnd.list.GetItemCount(), count);
        return 1;
    }
    figures["firstPage"] = mainWnd.columnsMade;

    // Each page: its time beside the count of the records it read.
    std::vector<double> perRecord;
    double scrolled = 0;
    int pages = 0;
    int perPage = RowsPerPage(mainWnd);
    while (TopRow(mainWnd) + perPage < count) {
        int made = mainWnd.columnsMade;
        double start = Now();
        ScrollPage(mainWnd, SB_PAGEDOWN);
        double seconds = Now() - start;
        scrolled += seconds;
        ++pages;
        if (mainWnd.columnsMade > made)
            perRecord.push_back(seconds / (mainWnd.columnsMade - made));
    }
    std::sort(perRecord.begin(), perRecord.end());
    figures["pages"] = pages;
    figures["scrolled"] = scrolled;
    figures["scrolledRecords"] = mainWnd.columnsMade - figures["firstPage"];
    figures["medianPage"] = perRecord[perRecord.size() / 2];
    figures["worstPage"] = perRecord.back();

    double start = Now();
    int back = 0;
    for (; TopRow(mainWnd) > 0; ++back)
        ScrollPage(mainWnd, SB_PAGEUP);
    figures["drawnAgain"] = (Now() - start) / back;
    ToggleColumns(mainWnd);
    start = Now();
    int without = 0;
    for (; TopRow(mainWnd) + perPage < count; ++without)
        ScrollPage(mainWnd, SB_PAGEDOWN);
    figures["drawnWithout"] = (Now() - start) / without;
    windowbench::CloseMainWindow(mainWnd);
    return 0;
}

// The same folder added with the columns off, beside its bare listing: the file list's own figure.
int PlainTurn(int count, Figures& figures)
{
    std::string folder = RecordFolder();
    CMainWnd mainWnd;
    if (!ShowMainWindow(mainWnd))
        return 1;
    figures["plainBare"] = windowbench::BareListing(folder);
    windowbench::FolderChoice choice(folder);
    SendMessageA(mainWnd.window, WM_COMMAND, ID_FOLDER_ADD, 0);
    figures["plainAdded"] = Now() - choice.closed;
    bool listed = mainWnd.list.GetItemCount() == count;
    windowbench::CloseMainWindow(mainWnd);
    return listed ? 0 : 1;
}

int DecodeTurn(int count, Figures& figures)
{
    CMainWnd mainWnd;
    if (!ShowMainWindow(mainWnd, Paths(count)))
        return 1;
    ToggleColumns(mainWnd);
    std::vector<CRecord> copies;
    for (const auto& entry : mainWnd.data.records)
        copies.push_back(entry.second);
    std::vector<double> each;
    for (CRecord& record : copies) {
        double start = Now();
        record.GetSettingsAlone();
        each.push_back(Now() - start);
    }
    double sum = 0;
    for (double seconds : each)
        sum += seconds;
    figures["decodeRecord"] = sum / count;
    windowbench::CloseMainWindow(mainWnd);
    return 0;
}

int SortTurn(int count, Figures& figures)
{
    CMainWnd mainWnd;
    if (!ShowMainWindow(mainWnd, Paths(count)))
        return 1;
    MessageBoxRecorder boxes;
    ToggleColumns(mainWnd);
    int drawn = mainWnd.columnsMade;
    int column = CMainWnd::kFileListColumns + CColumnTexts::MapName;
    double start = Now();
    ClickColumn(mainWnd, column);
    figures["firstSort"] = Now() - start;
    figures["sortRecords"] = mainWnd.columnsMade - drawn;
    start = Now();
    ClickColumn(mainWnd, column);
    figures["reverseSort"] = Now() - start;
    start = Now();
    mainWnd.list.SendMsg(LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&readbacksort::CompareIds));
    figures["idSort"] = Now() - start;
    start = Now();
    mainWnd.list.SendMsg(LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&CompareIdsDescending));
    figures["idReversal"] = Now() - start;
    windowbench::CloseMainWindow(mainWnd);
    return 0;
}

int MemoryTurn(int count, Figures& figures)
{
    CMainWnd mainWnd;
    if (!ShowMainWindow(mainWnd, Paths(count)))
        return 1;
    MessageBoxRecorder boxes;
    PROCESS_MEMORY_COUNTERS before = {};
    GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof(before));
    ToggleColumns(mainWnd);
    UpdateWindow(mainWnd.list.window);
    while (TopRow(mainWnd) + RowsPerPage(mainWnd) < count)
        ScrollPage(mainWnd, SB_PAGEDOWN);
    for (int column = 0; column < CColumnTexts::kCount; ++column)
        ClickColumn(mainWnd, CMainWnd::kFileListColumns + column);
    PROCESS_MEMORY_COUNTERS after = {};
    GetProcessMemoryInfo(GetCurrentProcess(), &after, sizeof(after));
    figures["growth"] = static_cast<double>(after.PeakWorkingSetSize) - static_cast<double>(before.WorkingSetSize);
    figures["privateGrowth"] = static_cast<double>(after.PagefileUsage) - static_cast<double>(before.PagefileUsage);
    double cells = 0;
    for (const auto& entry : mainWnd.data.records) {
        for (int column = 0; column < CColumnTexts::kCount; ++column)
            cells += static_cast<double>(entry.second.columns.View(static_cast<CColumnTexts::Column>(column)).size() + 1);
    }
    figures["cells"] = cells;
    windowbench::CloseMainWindow(mainWnd);
    return 0;
}

int Turn(const std::string& kind, int count, const std::string& result)
{
    Figures figures;
    int failed = kind == "list"     ? ListTurn(count, figures)
                 : kind == "plain"  ? PlainTurn(count, figures)
                 : kind == "decode" ? DecodeTurn(count, figures)
                 : kind == "sort"   ? SortTurn(count, figures)
                                    : MemoryTurn(count, figures);
    if (failed)
        return failed;
    FILE* out = std::fopen(result.c_str(), "w");
    if (!out)
        return 1;
    for (const auto& figure : figures)
        std::fprintf(out, "%s %.9f\n", figure.first.c_str(), figure.second);
    std::fclose(out);
    return 0;
}

// Runs a turn in a new process of this program; its figures.
bool RunTurn(const std::string& kind, int count, Figures& figures)
{
    char temporary[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temporary);
    std::string result = std::string(temporary) + "tv_columns_turn.txt";
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string command = "\"" + std::string(self) + "\" turn " + kind + " " + std::to_string(count) + " \"" + result + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    FILE* in = std::fopen(result.c_str(), "r");
    if (!in)
        return false;
    char name[64];
    double value;
    while (std::fscanf(in, "%63s %lf", name, &value) == 2)
        figures[name] = value;
    std::fclose(in);
    DeleteFileA(result.c_str());
    return true;
}

}

int main(int argc, char** argv)
{
    if (argc > 4 && std::string(argv[1]) == "turn")
        return Turn(argv[2], std::atoi(argv[3]), argv[4]);
    int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    int turns = argc > 2 ? std::atoi(argv[2]) : 3;
    std::vector<std::string> paths = Paths(count);
    SHCreateDirectoryExA(nullptr, RecordFolder().c_str(), nullptr);
    for (int i = 0; i < count; ++i) {
        char player[32];
        wsprintfA(player, "Player%05d", (i * 7919) % count);
        windowbench::WriteAll(paths[static_cast<size_t>(i)], windowbench::CastleDuel(player, 0, kMaps[i % 7]));
    }

    // The least of each figure over the turns, the kinds taking turns. The opening's ratio is taken
    // in each turn, whose bare listing runs just before it in the same process: under Wine the
    // bare listing alone varies by a quarter from one process to the next.
    Figures best;
    std::vector<double> opened, plainOpened;
    for (int turn = 0; turn < turns; ++turn) {
        for (const char* kind : {"list", "plain", "decode", "sort", "memory"}) {
            Figures figures;
            if (!RunTurn(kind, count, figures))
                return 1;
            if (figures.count("added"))
                opened.push_back(figures["added"] / figures["bare"]);
            if (figures.count("plainAdded"))
                plainOpened.push_back(figures["plainAdded"] / figures["plainBare"]);
            for (const auto& figure : figures) {
                auto kept = best.find(figure.first);
                if (kept == best.end() || figure.second < kept->second)
                    best[figure.first] = figure.second;
            }
        }
    }
    for (const std::string& path : paths)
        DeleteFileA(path.c_str());

    double perFile = 1e6 / count;
    double decode = best["decodeRecord"];
    std::printf("the records' own columns of %d records under Wine, the best of %d turns\n", count, turns);
    std::printf("  bare listing and opening:             %8.2f us per file\n", best["bare"] * perFile);
    std::printf("  add folder, columns on, first page:   %8.2f us per file (%.0f records read)\n", best["added"] * perFile,
                best["firstPage"]);
    std::printf("  add folder / bare, the median turn: %.2f (goal: at most 1.3); with the columns off: %.2f\n",
                Median(opened), Median(plainOpened));
    std::printf("  each turn:");
    for (size_t i = 0; i < opened.size(); ++i)
        std::printf(" %.2f (off %.2f)", opened[i], plainOpened[i]);
    std::printf("\n");
    std::printf("  decoding a record's settings alone:   %8.3f ms\n", decode * 1000);
    std::printf("  scrolling %.0f pages to the last row:  %8.3f s, %.0f records read: %.3f ms a record\n", best["pages"],
                best["scrolled"], best["scrolledRecords"], best["scrolled"] / best["scrolledRecords"] * 1000);
    std::printf("  scrolling / decoding: %.2f over all pages, %.2f the median page, %.2f the worst (goal: at most 1.2)\n",
                best["scrolled"] / best["scrolledRecords"] / decode, best["medianPage"] / decode, best["worstPage"] / decode);
    std::printf("  for comparison, a page drawn with its cells made: %.2f ms, without the columns: %.2f ms; a page's "
                "records decoded alone: %.2f ms\n",
                best["drawnAgain"] * 1000, best["drawnWithout"] * 1000,
                decode * best["scrolledRecords"] / best["pages"] * 1000);
    std::printf("  a page beyond its drawing with its cells made / decoding its records: %.2f\n",
                (best["scrolled"] / best["pages"] - best["drawnAgain"]) / (decode * best["scrolledRecords"] / best["pages"]));
    std::printf("  first sort by the map:                %8.3f s, %.0f records read: %.3f ms a record\n", best["firstSort"],
                best["sortRecords"], best["firstSort"] / best["sortRecords"] * 1000);
    std::printf("  first sort / decoding: %.2f (goal: at most 1.3)\n", best["firstSort"] / best["sortRecords"] / decode);
    std::printf("  the same column the other way:        %8.2f ms (goal: at most 20); by ids alone %.2f ms, the "
                "rows reversed by ids alone %.2f ms\n",
                best["reverseSort"] * 1000, best["idSort"] * 1000, best["idReversal"] * 1000);
    std::printf("  memory growth, every row drawn and sorted: %.0f bytes a record (peak working set), %.0f (private "
                "bytes); the cells hold %.0f (goal: at most 400)\n",
                best["growth"] / count, best["privateGrowth"] / count, best["cells"] / count);
    return 0;
}
