// Replays a fuzz target's seed corpus and a fixed-seed set of mutations of it, so that every
// test run exercises the parser on malformed input without needing libFuzzer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Runs the linked fuzz target as an ordinary program. main reads the seed files, adds an empty
// input, and passes each seed and 400 mutated copies of it to the target. One random generator is
// shared by all mutations, so the order of seeds and of draws decides which inputs are tried.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::string> readCorpus(const char* dir)
{
    std::vector<std::string> inputs;
    std::error_code ec;
    // A missing argument or folder gives an empty list; the error_code form reports failure
    // without throwing.
    if (!dir || !std::filesystem::is_directory(dir, ec))
        return inputs;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // Directory order is unspecified, and a different order would give each seed different
    // mutations.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return inputs;
}

std::string mutate(std::string input, std::mt19937& rng)
{
    const int edits = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < edits; ++i) {
        // The position may equal the size, which lets an insert append; the cases that need an
        // existing byte check for it.
        const size_t at = input.empty() ? 0 : rng() % (input.size() + 1);
        switch (rng() % 4) {
        case 0:
            if (at < input.size()) input[at] = static_cast<char>(rng() % 256);
            break;
        // One of 16 characters that matter to a JSON-like parser, so that nesting, strings and
        // numbers get broken.
        case 1: input.insert(at, 1, "{}[]\",:0-9e.tfn\\"[rng() % 16]); break;
        case 2:
            if (at < input.size()) input.erase(at, 1 + rng() % 8);
            break;
        // Cuts the text off at the position; 0 leaves it empty.
        default: input.resize(at); break;
        }
    }
    return input;
}

void run(const std::string& input)
{
    // The length goes along because inputs may hold zero bytes.
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

} // namespace

int main(int argc, char** argv)
{
    auto corpus = readCorpus(argc > 1 ? argv[1] : nullptr);
    // Guarantees at least one seed, so even without a corpus there are 1 + 400 = 401 runs.
    corpus.push_back("");
    std::mt19937 rng(20261227u);
    size_t runs = 0;
    for (const auto& seed : corpus) {
        run(seed);
        ++runs;
        for (int i = 0; i < 400; ++i, ++runs)
            run(mutate(seed, rng));
    }
    // Reached only if no input ended the process.
    std::printf("fuzz driver: %zu inputs from %zu seeds ran clean\n", runs, corpus.size());
    return 0;
}
