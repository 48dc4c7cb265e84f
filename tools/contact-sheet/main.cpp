// Writes a contact sheet: the PNG screenshots of a folder, in name order,
// scaled into one grid picture with each file's name under its cell, so a
// whole scripted game can be seen at a glance.
//
// usage: vevi_contact_sheet --out FILE [--columns N] [--cell-width W] SHOT.png...

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Returns the exit code so that main can leave with it directly; 2 marks a bad command line, 1 a
// sheet that could not be written.
int usage() {
    std::fprintf(stderr, "usage: vevi_contact_sheet --out FILE [--columns N] [--cell-width W] SHOT.png...\n");
    return 2;
}

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    int columns = 3;
    int cellWidth = 640;
    std::vector<std::string> shots;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // These three options need a value, so one standing last on the line is refused. Any other
        // argument is taken as a picture path.
        if (a == "--out" || a == "--columns" || a == "--cell-width") {
            if (i + 1 >= argc) return usage();
            const std::string v = argv[++i];
            if (a == "--out") {
                out = v;
            } else {
                // atoi gives 0 for text that is not a number, so the lower bound also refuses
                // words.
                const int n = std::atoi(v.c_str());
                if (n <= 0 || n > 4096) return usage();
                (a == "--columns" ? columns : cellWidth) = n;
            }
        } else {
            shots.push_back(a);
        }
    }
    if (out.empty() || shots.empty()) return usage();
    // Only the file name counts, so pictures from several folders are mixed into one order.
    std::sort(shots.begin(), shots.end(), [](const std::string& x, const std::string& y) {
        return baseName(x) < baseName(y);
    });

    std::vector<cairo_surface_t*> pictures;
    // Zero means that no picture has been read yet. The first readable one in sorted order sets
    // the shape of every cell.
    double aspect = 0;
    for (const std::string& shot : shots) {
        cairo_surface_t* picture = cairo_image_surface_create_from_png(shot.c_str());
        // Cairo returns a surface even when reading fails, so the status must be asked and the
        // error surface released. A null takes its place to keep the pictures in step with the
        // names in shots.
        if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "contact-sheet: cannot read %s\n", shot.c_str());
            cairo_surface_destroy(picture);
            picture = nullptr;
        } else if (aspect == 0) {
            aspect = double(cairo_image_surface_get_height(picture)) / cairo_image_surface_get_width(picture);
        }
        pictures.push_back(picture);
    }
    if (aspect == 0) aspect = 9.0 / 16.0;
    // Fewer shots than columns would leave empty columns at the right.
    columns = std::min<int>(columns, static_cast<int>(shots.size()));
    // Rounds up, so 7 shots in 3 columns need (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(shots.size()) + columns - 1) / columns;
    const int gap = 8, caption = 26;
    const int cellHeight = static_cast<int>(cellWidth * aspect);
    // One gap stands before each cell and one after the last: 3 columns of 640 give 8 + 3 * 648 =
    // 1952.
    const int width = gap + columns * (cellWidth + gap);
    const int height = gap + rows * (cellHeight + caption + gap);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16);
    for (size_t i = 0; i < shots.size(); ++i) {
        const int x = gap + static_cast<int>(i % columns) * (cellWidth + gap);
        const int y = gap + static_cast<int>(i / columns) * (cellHeight + caption + gap);
        if (cairo_surface_t* picture = pictures[i]) {
            const double sx = double(cellWidth) / cairo_image_surface_get_width(picture);
            const double sy = double(cellHeight) / cairo_image_surface_get_height(picture);
            // The smaller scale fits the whole picture into the cell without distortion. A picture
            // of another shape leaves background at its right or bottom.
            const double s = std::min(sx, sy);
            // The move and the scale must not reach the caption or the next cell.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, s, s);
            // The source is placed in the coordinates in force at this call, so it comes after the
            // move and the scale. The filter belongs to this source and is set after it.
            cairo_set_source_surface(cr, picture, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            // An unreadable shot keeps its cell as a dark red box, so the gap shows and its name
            // still appears below.
            cairo_rectangle(cr, x, y, cellWidth, cellHeight);
            cairo_set_source_rgb(cr, 0.4, 0.1, 0.1);
            cairo_fill(cr);
        }
        // Set again for each cell, because the red box leaves its own colour behind.
        cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
        cairo_move_to(cr, x + 2, y + cellHeight + 19);
        cairo_show_text(cr, baseName(shots[i]).c_str());
    }
    cairo_destroy(cr);
    // A sheet that cairo could not create also shows up here, as a failed status.
    const cairo_status_t status = cairo_surface_write_to_png(sheet, out.c_str());
    cairo_surface_destroy(sheet);
    for (cairo_surface_t* picture : pictures)
        if (picture) cairo_surface_destroy(picture);
    // Only a failed write changes the exit code; unreadable shots are reported on stderr and the
    // sheet is still made.
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "contact-sheet: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s\n", out.c_str());
    return 0;
}
