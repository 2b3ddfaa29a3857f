#!/usr/bin/env python3
"""Writes each café's obstacle table (assets/tables/cafeN_obstacles.csv) from its layout
(assets/cafes/cafeN.csv): the cells under the tables, the counter and the bin are blocked, so the
waiter and the cats walk round them. Run it after moving furniture in a layout file."""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
CELL, ORIGIN_X, ORIGIN_Y, COLUMNS, ROWS = 4.125, 7.5, 0.0, 40, 20

def boxes(layout):
    for line in layout.read_text().splitlines():
        words = [w.strip() for w in line.split('#')[0].split(',')]
        if words[0] == 'table':
            x, y = float(words[1]), float(words[2])
            yield x - 6, y + 1, x + 6, y + 8      # the table top, not the chairs
        elif words[0] == 'counter':
            x, y = float(words[1]), float(words[2])
            yield x - 18, y, x + 18, 100          # and the wall behind it: dishes are reached from the front
        elif words[0] == 'bin':
            x, y = float(words[1]), float(words[2])
            yield x - 3, y, x + 3, y + 6

WALL_ROW = 19  # the top row lies along the wall: nobody stands there

for cafe in (1, 2, 3):
    blocked = [f'{column},{WALL_ROW}' for column in range(COLUMNS)]
    for column in range(COLUMNS):
        for row in range(ROWS):
            cx, cy = ORIGIN_X + (column + 0.5) * CELL, ORIGIN_Y + (row + 0.5) * CELL
            if row != WALL_ROW and any(x0 <= cx <= x1 and y0 <= cy <= y1 for x0, y0, x1, y1 in boxes(ROOT / f'assets/cafes/cafe{cafe}.csv')):
                blocked.append(f'{column},{row}')
    (ROOT / f'assets/tables/cafe{cafe}_obstacles.csv').write_text(',\n'.join(blocked))
    print(f'café {cafe}: {len(blocked)} cells blocked')
