// The include graph of the sources: no component (X.h with its X.cpp or X.c) includes, itself or
// through others, a header that includes it back. The per-library include folders keep includes
// from climbing the layers; this keeps them from going round within one.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Graph = std::map<std::string, std::set<std::string>>;

bool IsSource(const fs::path& path)
{
    static const std::set<std::string> kExtensions = {".h", ".hpp", ".c", ".cc", ".cpp", ".xpm"};
    return kExtensions.count(path.extension().string()) > 0;
}

// Every source under root by its path from root, build folders (any holding a CMakeCache.txt) and
// hidden ones left out; links are not followed.
std::vector<std::string> Sources(const fs::path& root)
{
    std::vector<std::string> sources;
    for (auto at = fs::recursive_directory_iterator(root); at != fs::recursive_directory_iterator(); ++at) {
        const fs::path& path = at->path();
        if (at->is_directory() && !at->is_symlink() &&
            (path.filename().string()[0] == '.' || fs::exists(path / "CMakeCache.txt"))) {
            at.disable_recursion_pending();
            continue;
        }
        if (at->is_regular_file() && !at->is_symlink() && IsSource(path))
            sources.push_back(fs::relative(path, root).generic_string());
    }
    return sources;
}

// The quoted includes of a file, as the build finds them: from the source root, or from include/
// for the library's interface ("orvanto/Document.h"). System headers are left out.
std::set<std::string> Includes(const fs::path& root, const std::string& file)
{
    std::set<std::string> found;
    std::ifstream in(root / file);
    std::string line;
    while (std::getline(in, line)) {
        const size_t hash = line.find_first_not_of(" \t");
        if (hash == std::string::npos || line.compare(hash, 1, "#") != 0)
            continue;
        const size_t word = line.find_first_not_of(" \t", hash + 1);
        if (word == std::string::npos || line.compare(word, 7, "include") != 0)
            continue;
        const size_t open = line.find('"', word);
        const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close == std::string::npos)
            continue;
        const std::string name = line.substr(open + 1, close - open - 1);
        for (const std::string& candidate : {name, "include/" + name}) {
            if (fs::is_regular_file(root / candidate)) {
                found.insert(candidate);
                break;
            }
        }
    }
    return found;
}

std::string ComponentOf(const std::string& file)
{
    return fs::path(file).replace_extension().generic_string();
}

// The strongly connected components of more than one node, each sorted, by Tarjan's algorithm.
std::vector<std::vector<std::string>> Cycles(const Graph& graph)
{
    std::map<std::string, int> index;
    std::map<std::string, int> low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> cycles;
    std::function<void(const std::string&)> visit = [&](const std::string& node) {
        const int order = static_cast<int>(index.size());
        index[node] = order;
        low[node] = order;
        stack.push_back(node);
        onStack.insert(node);
        const auto edges = graph.find(node);
        for (const std::string& next : edges == graph.end() ? std::set<std::string>() : edges->second) {
            if (!index.count(next)) {
                visit(next);
                low[node] = std::min(low[node], low[next]);
            } else if (onStack.count(next)) {
                low[node] = std::min(low[node], index[next]);
            }
        }
        if (low[node] != index[node])
            return;
        std::vector<std::string> members;
        do {
            members.push_back(stack.back());
            onStack.erase(stack.back());
            stack.pop_back();
        } while (members.back() != node);
        if (members.size() > 1) {
            std::sort(members.begin(), members.end());
            cycles.push_back(members);
        }
    };
    for (const auto& node : graph) {
        if (!index.count(node.first))
            visit(node.first);
    }
    return cycles;
}

std::string Describe(const std::vector<std::vector<std::string>>& cycles)
{
    std::ostringstream out;
    for (const auto& members : cycles) {
        out << "cycle:";
        for (const std::string& member : members)
            out << ' ' << member;
        out << '\n';
    }
    return out.str();
}

TEST(IncludeCycles, AreFoundInAGraphOfTheirOwn)
{
    // a, b and c include one another in a ring; d only includes them, and e only itself, as a
    // component's own source includes its header.
    const Graph graph = {{"a", {"c"}}, {"c", {"b"}}, {"b", {"a"}}, {"d", {"a", "e"}}, {"e", {"e"}}};
    const auto cycles = Cycles(graph);
    ASSERT_EQ(cycles.size(), 1u) << Describe(cycles);
    EXPECT_EQ(cycles[0], (std::vector<std::string>{"a", "b", "c"}));
}

TEST(IncludeCycles, NoComponentIncludesItselfBack)
{
    const fs::path root = SOURCE_ROOT;
    Graph components;
    int includes = 0;
    for (const std::string& file : Sources(root)) {
        std::set<std::string>& edges = components[ComponentOf(file)];
        for (const std::string& header : Includes(root, file)) {
            ++includes;
            if (ComponentOf(header) != ComponentOf(file))
                edges.insert(ComponentOf(header));
        }
    }
    // The graph is the source tree's, not an empty one.
    ASSERT_GT(components.count("platform/base/CString"), 0u);
    ASSERT_GT(components["platform/gdi/CDC"].count("platform/gdi/CFont"), 0u);
    ASSERT_GT(includes, 500);
    const auto cycles = Cycles(components);
    EXPECT_TRUE(cycles.empty()) << Describe(cycles);
}

}  // namespace
