// A topography file read into the design's topography layer ("TopoLayer") in Carcassa: the
// editor's reader with Carcassa's steps. Nothing in Carcassa calls it yet (its designs come with
// their ground flat); it is there for a design that names a topography file.
#pragma once

// True when the layer was replaced. The path is looked for in the "Content" folder when it is
// missing. A missing file or empty path gives no message; a file of another format, or one that
// ends early or holds impossible counts, is reported ("File Error - Unrecognized Format"). Either
// way the old layer stays, the terrain-present flag is cleared and the grid made again, and the
// record stream's file and version are as they were.
bool ReadTopographyLayerFileForCabinet(const char* path);
