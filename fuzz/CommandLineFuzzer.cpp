// varnel-cli's commands, run in this process in a folder of their own. The
// input is the command line after the program's name, arguments separated
// by NUL bytes, taken as bytes the way varnel-cli takes them. A '/' becomes
// '_', so every file named is one in the folder: saves of both pairs, a
// picture, a doodle picture, a text, a folder and a FIFO. The exit status
// must be 0, 1 or 2 (3, a save written part-way, needs a failing disk), and
// a command that ends with 1 or 2 must leave every file as it was and make
// none. After each run the folder is put back and the backups of saves,
// kept in a user's data folder of their own, are removed.

#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <map>

#include "Arguments.hpp"
#include "Commands.hpp"
#include "FuzzSupport.hpp"
#include "Picture.hpp"
#include "export/BitmapFile.hpp"
#include "save/SaveWriter.hpp"
#include "support/MemoryFile.hpp"
#include "support/SyntheticSave.hpp"

using namespace varnel;
namespace fs = std::filesystem;

namespace {

constexpr qsizetype kMostArguments = 16;

// The regular files of the folder and their contents.
std::map<std::string, std::vector<std::uint8_t>>& Originals() {
    static std::map<std::string, std::vector<std::uint8_t>> files;
    return files;
}

// Where the commands run, and the user's data folder, beside it.
fs::path Folder() { return fuzz::Sandbox() / "work"; }
fs::path DataHome() { return fuzz::Sandbox() / "data"; }

std::map<std::string, std::vector<std::uint8_t>> RegularFiles() {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::directory_iterator(Folder())) {
        if (entry.is_regular_file()) files[entry.path().filename().string()] = fuzz::ReadFile(entry.path());
    }
    return files;
}

std::size_t EntryCount() {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(Folder()), {}));
}

void PutBack() {
    fs::remove_all(DataHome());
    fs::create_directory(Folder() / "folder");
    if (!fs::exists(fs::symlink_status(Folder() / "pipe"))) ::mkfifo((Folder() / "pipe").c_str(), 0600);
    for (const auto& entry : fs::directory_iterator(Folder())) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && !Originals().contains(name)) fs::remove(entry.path());
    }
    for (const auto& [name, bytes] : Originals()) {
        const fs::path path = Folder() / name;
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
        if (fuzz::ReadFile(path) != bytes) fuzz::WriteFile(path, bytes);
    }
}

void MakeFolder() {
    fs::create_directory(Folder());
    if (::chdir(Folder().c_str()) != 0) std::abort();
    ::setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
    std::vector<std::uint8_t> save = testing::MakeSyntheticSave(GamePair::BlackWhite2, 3);
    testing::MemoryFile file(save);
    WriteDoodleToSave(file, testing::TestDoodle(), GamePair::BlackWhite2);
    fuzz::WriteFile("b2w2.sav", save);
    fuzz::WriteFile("bw.dsv", testing::WithDsvFooter(testing::MakeSyntheticSave(GamePair::BlackWhite, 4)));
    fuzz::WriteFile("doodle.bmp", EncodeBitmapFile(DoodleBitmap(testing::TestDoodle())));
    QImage square(12, 9, QImage::Format_RGB32);
    square.fill(Qt::black);
    if (!square.save(QStringLiteral("square.png"))) std::abort();
    const std::string text = "not a picture\n";
    fuzz::WriteFile("notes.txt", {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    fs::create_directory("folder");
    if (::mkfifo("pipe", 0600) != 0) std::abort();
    Originals() = RegularFiles();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::StartQt(argc, argv, "varnel-cli");
    Picture::LowerMemoryBudget(fuzz::kPictureMemoryBudget);
    MakeFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QStringList arguments{QStringLiteral("varnel-cli")};
    std::string argument;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            if (arguments.size() > kMostArguments) return 0;
            arguments << cli::ArgumentFromBytes(argument);
            argument.clear();
        } else {
            argument += data[i] == '/' ? '_' : static_cast<char>(data[i]);
        }
    }

    const std::size_t entries = EntryCount();
    const int status = cli::Run(arguments);
    if (status < 0 || status > 2) fuzz::Broken("an exit status other than 0, 1 or 2");
    if (status != 0 && (RegularFiles() != Originals() || EntryCount() != entries)) {
        fuzz::Broken("a refused command changed or made a file");
    }
    PutBack();
    return 0;
}
