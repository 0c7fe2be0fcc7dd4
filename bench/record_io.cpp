// Loading and saving a record file of about 1 MB of mixed members and
// strings, beside a plain read of the same file.
#include "core/data_version.h"
#include "core/record.h"
#include "platform/win/file_ops.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

class cEntry : public cRecord {
public:
    // The version argument is ignored, so every data version declares the same fields.
    void DeclareFields(cFields& f, uint32_t) override
    {
        f.AddField4(&m_nA);
        f.AddField4(m_anTable, 16);
        f.AddField2(m_awSmall, 4);
        f.AddField1(m_abyFlags, 8);
        f.AddField8(&m_dSpeed);
        f.AddStrings(&m_strName);
        f.AddStrings(&m_strFile);
    }
    int32_t m_nA = 1;
    int32_t m_anTable[16] = {};
    int16_t m_awSmall[4] = {};
    uint8_t m_abyFlags[8] = {};
    double m_dSpeed = 1.5;
    std::string m_strName = "entry name of moderate length";
    std::string m_strFile = "bmp\\chara_sp\\picture_file.bmp";
};

class cBook : public cRecord {
public:
    void DeclareFields(cFields& f, uint32_t) override { f.AddField4(&m_nCount); }
    // Load and Save both handle the declared count first and the entry list after it; the two
    // orders must match for a saved book to load.
    void Load(cRecordReader& file) override
    {
        cRecord::Load(file);
        LoadRecordList(file, m_vecEntry);
    }
    void Save(cRecordWriter& file) override
    {
        cRecord::Save(file);
        SaveRecordList(file, m_vecEntry);
    }
    int32_t m_nCount = 0;
    std::vector<cEntry> m_vecEntry;
};

// A relative name, so the file goes into the current working folder.
const char* const kPath = "bench_record_io.dat";

void Prepare()
{
    // Set before saving, so the file is written at the current data version.
    g_nDataVersion = DATA_VERSION_CURRENT;
    cBook book;
    // 6400 default entries, each with the same two strings.
    book.m_vecEntry.resize(6400);  // about 1 MB
    book.SaveToFile(kPath);
}

// Read after the loop, so each run reports bytes per second of the file as written.
int64_t FileBytes() { return static_cast<int64_t>(std::filesystem::file_size(kPath)); }

void BM_PlainRead(benchmark::State& state)
{
    Prepare();
    for (auto _ : state) {
        std::string data;
        platform::ReadWholeFile(kPath, data, 1u << 30);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(state.iterations() * FileBytes());
}

void BM_RecordLoad(benchmark::State& state)
{
    Prepare();
    for (auto _ : state) {
        cBook book;
        book.LoadFromFile(kPath);
        benchmark::DoNotOptimize(book.m_vecEntry.data());
    }
    state.SetBytesProcessed(state.iterations() * FileBytes());
}

void BM_RecordSave(benchmark::State& state)
{
    Prepare();
    // Loaded once outside the loop, so only the saving is timed; each save rewrites the same file.
    cBook book;
    book.LoadFromFile(kPath);
    for (auto _ : state) book.SaveToFile(kPath);
    state.SetBytesProcessed(state.iterations() * FileBytes());
}

}  // namespace

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordSave)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
