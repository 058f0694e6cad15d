-- A sample household inventory in the Vantoro file format 2.1.
-- make-sample.sh turns this into sample.vtro with the sqlite3 tool.
-- Picture paths are relative to this folder (see make-sample.sh).

BEGIN TRANSACTION;

CREATE TABLE item (id INTEGER PRIMARY KEY, name VARCHAR(100) NOT NULL,
    manufacturer VARCHAR(100), model VARCHAR(100), categoryid INTEGER, locationid INTEGER,
    serialnumber VARCHAR(100), dateacquired DATE, quantity INTEGER, itemvalue DECIMAL,
    imagelocation VARCHAR(200), deleted BOOL);
CREATE TABLE category (id INTEGER PRIMARY KEY, name VARCHAR(100) NOT NULL, deleted BOOL);
CREATE TABLE location (id INTEGER PRIMARY KEY, name VARCHAR(100) NOT NULL, deleted BOOL);
CREATE TABLE filedata( firstname varchar(50), lastname varchar(50), address varchar(200),
    version varchar(10) );
INSERT INTO filedata( firstname, lastname, address, version ) VALUES ( '', '', '', '2.1' );

INSERT INTO category (id, name, deleted) VALUES
    (1, 'Electronics', 0),
    (2, 'Furniture', 0),
    (3, 'Jewellery', 0),
    (4, 'Leisure', 0),
    (5, 'Tools', 0);

INSERT INTO location (id, name, deleted) VALUES
    (1, 'Living Room', 0),
    (2, 'Kitchen', 0),
    (3, 'Bedroom', 0),
    (4, 'Garage', 0);

-- Columns: name, manufacturer, model, category, location, serial number,
-- date acquired, quantity, value in dollars, picture.
INSERT INTO item (id, name, manufacturer, model, categoryid, locationid, serialnumber,
                  dateacquired, quantity, itemvalue, imagelocation, deleted) VALUES
    (1, 'Television', 'Sonara', 'LX-55 Smart TV', 1, 1, 'SN-55LX-20931',
        '2021-11-26', 1, 649.00, 'pictures/television.png', 0),
    (2, 'Laptop', 'Corvex', 'Aero 14', 1, 3, 'CVX14-8812-AB',
        '2023-02-14', 1, 1199.99, '', 0),
    (3, 'Digital camera', 'Lumetta', 'Z30 Mirrorless', 1, 3, 'LZ30-004417',
        '2019-06-03', 1, 829.50, '', 0),
    (4, 'Coffee machine', 'Brewlux', 'Barista One', 1, 2, 'BL1-90021',
        '2021-03-01', 1, 299.00, '', 0),
    (5, 'Sofa', 'Nordhaven', 'Oslo three-seater', 2, 1, '',
        '2018-09-15', 1, 1450.00, '', 0),
    (6, 'Reading lamp', 'Brightfield', 'Arc 2', 2, 1, '',
        '2020-01-10', 2, 89.90, 'pictures/lamp.png', 0),
    (7, 'Dining table', 'Oakwell', 'Farmhouse 180', 2, 2, '',
        '2016-04-22', 1, 980.00, '', 0),
    (8, 'Dining chairs', 'Oakwell', 'Farmhouse chair', 2, 2, '',
        '2016-04-22', 6, 720.00, '', 0),
    (9, 'Wedding ring', 'Aurelle', '18 carat gold band', 3, 3, '',
        '2012-07-07', 1, 1350.00, '', 0),
    (10, 'Wristwatch', 'Tempora', 'Classic 38', 3, 3, 'TMP-38-771204',
        '2015-12-24', 1, 425.00, 'pictures/watch.png', 0),
    (11, 'Acoustic guitar', 'Falcora', 'D-200 Dreadnought', 4, 1, 'FD200-10385',
        '2017-05-30', 1, 549.00, 'pictures/guitar.png', 0),
    (12, 'Road bicycle', 'Velonta', 'Strada 54', 4, 4, 'VS54-2290178',
        '2022-04-09', 1, 1275.00, 'pictures/bicycle.png', 0),
    (13, 'Cordless drill', 'Torqmax', 'TD-18 Pro', 5, 4, 'TQ18-550391',
        '2020-08-18', 1, 159.99, 'pictures/drill.png', 0),
    (14, 'Lawn mower', 'Greenfield', 'RM 46', 5, 4, 'GF46-33019',
        '2019-04-12', 1, 389.00, '', 0);

COMMIT;
