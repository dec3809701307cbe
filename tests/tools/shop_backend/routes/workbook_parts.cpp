/*
 * Zips the four parts of a workbook in memory with libzip and returns the archive's bytes. The
 * archive is written into a buffer source, which is reopened and read back once closing the
 * archive has filled it. A step that fails ends in an empty string.
 */
#include "workbook_parts.h"

#include <zip.h>

#include <utility>

std::string WorkbookParts::bytes() const
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* file = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!file)
        return {};
    // The file outlives the archive written into it.
    zip_source_keep(file);
    zip_t* archive = zip_open_from_source(file, ZIP_TRUNCATE, &error);
    bool written = archive != nullptr;
    const std::pair<const char*, const std::string*> parts[] {{"xl/workbook.xml", &workbook},
        {"xl/_rels/workbook.xml.rels", &relations}, {"xl/worksheets/sheet1.xml", &sheet},
        {"xl/sharedStrings.xml", &strings}};
    // Each part is stored as it is: deflating costs milliseconds a workbook, and a test
    // makes thousands (the import's tests read deflated ones).
    for (const auto& [name, content] : parts) {
        // The last argument 0 leaves the text with its owner: libzip reads it at zip_close, so the
        // part must stay unchanged until then.
        zip_source_t* source = written ? zip_source_buffer(archive, content->data(), content->size(), 0) : nullptr;
        const zip_int64_t index = source ? zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            zip_source_free(source);
            written = false;
        } else if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0) {
            written = false;
        }
    }
    // zip_close writes the archive and frees it only on success; after a failure zip_discard must
    // do that.
    if (archive && (!written || zip_close(archive) != 0)) {
        zip_discard(archive);
        written = false;
    }
    std::string bytes;
    zip_stat_t stat;
    if (written && zip_source_stat(file, &stat) == 0 && zip_source_open(file) == 0) {
        bytes.resize(stat.size);
        if (zip_source_read(file, bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
            bytes.clear();
        zip_source_close(file);
    }
    zip_source_free(file);
    return bytes;
}
