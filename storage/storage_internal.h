// Helpers shared by the floppy image, drive and controller files of storage/.
#pragma once

#include <cstdint>
#include <cstdio>

#include "storage/storage.h"

// floppy_msa.cpp: one stored MSA track into OUT (room CAP bytes). Returns the bytes written,
// or -1 when a run is cut off by the end of the input or the output would reach LIMIT.
int msa_decode_track(const uint8_t* src, int src_len, uint8_t* out, int cap, int limit);
// An MSA header the reader takes: 1-26 sectors a track, 1-2 sides, tracks FIRST to LAST
// within the drive's 86. The writer checks its header here too.
bool msa_header_ok(int spt, int sides, int first, int last);
// Unpacks an open MSA file into the open file DEST; FIMAGE_OK or FIMAGE_WRONGFORMAT.
int msa_unpack(FILE* src, FILE* dest);

inline uint16_t floppy_le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t floppy_le32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint16_t floppy_be16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }

// A sector-image geometry a disk can hold: at most 86 tracks, 2 sides and 26 sectors of at
// most 1024 bytes a track. Insertion refuses others and write-back never makes them.
inline bool floppy_geometry_fits(long long bps, long long spt, long long sides, long long tracks)
{
  return bps >= 1 && bps <= FLOPPY_MAX_SECTOR_BYTES && spt >= 1 && spt <= FLOPPY_MAX_SECTORS &&
         sides >= 1 && sides <= 2 && tracks >= 0 && tracks <= FLOPPY_TRACKS;
}

// Which drive (0 or 1) an image object is.
inline int floppy_drive_of(const TFloppyImage* f) { return f == &FloppyDrive[1] ? 1 : 0; }

// floppy_image.cpp: the extension of a path, without its '.', empty when there is none.
EasyStr floppy_extension(const EasyStr& path);

// zip_floppy.cpp: extracts the first disk image (or ENTRY) of an archive into
// a new temporary file; FIMAGE_ result, with the member's name in *member.
int floppy_extract_from_archive(const EasyStr& archive, const EasyStr& entry, EasyStr* temp,
                                EasyStr* member);

// The selected drive's image and the drive mechanism.
inline TFloppyImage& fdc_disk() { return FloppyDrive[floppy_current_drive()]; }
inline TSF314& fdc_drive() { return SF314[floppy_current_drive()]; }

// Command parts of fdc_execute by type: fdc_sectors.cpp (II) and fdc_track.cpp (III).
void fdc_type2_start();
void fdc_read_address_start();
void fdc_read_track_start();
void fdc_write_track_start();

// Queues the motor-off step again: 1800 ms after the last access without accurate timing.
void fdc_requeue_motor_off();
// Scanlines between two 16-byte chunks at the disk's data rate (7 at 8 MHz, 512 cycles).
int fdc_hbls_per_chunk();
// The selected side and the head's cylinder were rewritten by Write Track.
bool fdc_track_formatted(const TFloppyImage& disk, int side, int track);
// fdc_sectors.cpp: the file-error recovery: re-opens the stream (at most every 2 s per drive)
// and moves COUNT bytes at OFFSET into SECTOR again; BYTES carries the bytes to write or
// receives those read, and a write counts only once flushed. True when they could not be moved.
bool fdc_file_error_retry(int drive, bool write, int sector, int offset, bool format, uint8_t* bytes,
                          int count);
