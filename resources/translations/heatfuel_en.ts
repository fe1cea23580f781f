<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CalculationFailure</name>
    <message>
        <source>; помещение не рассчитано и в итоги не вошло</source>
        <translation>; the room was not calculated and is left out of the totals</translation>
    </message>
    <message>
        <source>; помещения не рассчитаны</source>
        <translation>; the rooms were not calculated</translation>
    </message>
    <message>
        <source>должно быть от %1 до %2</source>
        <translation>must be from %1 to %2</translation>
    </message>
    <message>
        <source>не меньше %1</source>
        <translation>at least %1</translation>
    </message>
    <message>
        <source>больше %1</source>
        <translation>greater than %1</translation>
    </message>
    <message>
        <source>не больше %1</source>
        <translation>at most %1</translation>
    </message>
    <message>
        <source>меньше %1</source>
        <translation>less than %1</translation>
    </message>
    <message>
        <source>должно быть %1 и %2</source>
        <translation>must be %1 and %2</translation>
    </message>
    <message>
        <source>должно быть %1</source>
        <translation>must be %1</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: поправочный коэффициент а %1, должен быть больше 0</source>
        <translation>value out of range: correction factor a %1, must be greater than 0</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: удельная тепловая характеристика вентиляции %1, должна быть не меньше 0</source>
        <translation>value out of range: specific heat characteristic of ventilation %1, must be at least 0</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: объем помещения %1 м3, должен быть больше 0</source>
        <translation>value out of range: room volume %1 m3, must be greater than 0</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: удельная тепловая характеристика %1, должна быть не меньше 0</source>
        <translation>value out of range: specific heat characteristic %1, must be at least 0</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: %1 %2, %3</source>
        <translation>value out of range: %1 %2, %3</translation>
    </message>
    <message>
        <source>максимальная нагрузка на горячее водоснабжение</source>
        <translation>maximum hot-water load</translation>
    </message>
    <message>
        <source>общий максимальный часовой расход тепла</source>
        <translation>total maximum hourly heat</translation>
    </message>
    <message>
        <source>расход тепла с учетом собственных нужд</source>
        <translation>heat including own needs</translation>
    </message>
    <message>
        <source>общий расход газа</source>
        <translation>total gas consumption</translation>
    </message>
    <message>
        <source>годовой расход тепла на отопление</source>
        <translation>annual heat for heating</translation>
    </message>
    <message>
        <source>годовой расход тепла на вентиляцию</source>
        <translation>annual heat for ventilation</translation>
    </message>
    <message>
        <source>расход тепла на ГВС (лето)</source>
        <translation>heat for hot water (summer)</translation>
    </message>
    <message>
        <source>расход тепла на ГВС (зима)</source>
        <translation>heat for hot water (winter)</translation>
    </message>
    <message>
        <source>годовой расход тепла на ГВС</source>
        <translation>annual heat for hot water</translation>
    </message>
    <message>
        <source>суммарный расход тепла</source>
        <translation>total heat consumption</translation>
    </message>
    <message>
        <source>годовой расход газа</source>
        <translation>annual gas consumption</translation>
    </message>
    <message>
        <source>годовой расход условного топлива</source>
        <translation>annual conventional fuel consumption</translation>
    </message>
    <message>
        <source>переполнение: нагрузка на отопление выходит за пределы чисел</source>
        <translation>overflow: the heating load is beyond the range of numbers</translation>
    </message>
    <message>
        <source>переполнение: нагрузка на вентиляцию выходит за пределы чисел</source>
        <translation>overflow: the ventilation load is beyond the range of numbers</translation>
    </message>
    <message>
        <source>переполнение: сумма максимальных нагрузок на отопление по помещениям выходит за пределы чисел</source>
        <translation>overflow: the sum of the rooms&apos; maximum heating loads is beyond the range of numbers</translation>
    </message>
    <message>
        <source>переполнение: сумма максимальных нагрузок на вентиляцию по помещениям выходит за пределы чисел</source>
        <translation>overflow: the sum of the rooms&apos; maximum ventilation loads is beyond the range of numbers</translation>
    </message>
    <message>
        <source>переполнение: сумма средних нагрузок на отопление по помещениям выходит за пределы чисел</source>
        <translation>overflow: the sum of the rooms&apos; average heating loads is beyond the range of numbers</translation>
    </message>
    <message>
        <source>переполнение: сумма средних нагрузок на вентиляцию по помещениям выходит за пределы чисел</source>
        <translation>overflow: the sum of the rooms&apos; average ventilation loads is beyond the range of numbers</translation>
    </message>
    <message>
        <source>переполнение: %1</source>
        <translation>overflow: %1</translation>
    </message>
    <message>
        <source>деление на ноль: температура в помещении равна расчетной наружной для вентиляции (%1)</source>
        <translation>division by zero: the room temperature equals the design outdoor temperature for ventilation (%1)</translation>
    </message>
    <message>
        <source>деление на ноль: температура в помещении равна расчетной наружной для отопления (%1)</source>
        <translation>division by zero: the room temperature equals the design outdoor temperature for heating (%1)</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: температура в помещении %1 ниже расчетной наружной для вентиляции %2</source>
        <translation>value out of range: room temperature %1 below the design outdoor temperature for ventilation %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: температура в помещении %1 ниже расчетной наружной для отопления %2</source>
        <translation>value out of range: room temperature %1 below the design outdoor temperature for heating %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: температура в помещении %1 не выше средней температуры отопительного периода %2</source>
        <translation>value out of range: room temperature %1 not above the mean temperature of the heating period %2</translation>
    </message>
    <message>
        <source>деление на ноль: %1</source>
        <translation>division by zero: %1</translation>
    </message>
    <message>
        <source>недопустимая операция: %1</source>
        <translation>invalid operation: %1</translation>
    </message>
    <message>
        <source>Ошибка синтаксиса в элементе MathParser<byte value="xd"/>
Обнаружена в позиции %1</source>
        <translation>Syntax error in the MathParser element<byte value="xd"/>
Found at position %1</translation>
    </message>
    <message>
        <source>Ошибка вычисления в элементе MathParser<byte value="xd"/>
Обнаружена в позиции %1</source>
        <translation>Calculation error in the MathParser element<byte value="xd"/>
Found at position %1</translation>
    </message>
    <message>
        <source>Помещение %1 «%2»: %3</source>
        <translation>Room %1 «%2»: %3</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: КПД котла %1 %, %2</source>
        <translation>value out of range: boiler efficiency %1 %, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: собственные нужды котельной %1 %, %2</source>
        <translation>value out of range: own needs of the boiler house %1 %, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: продолжительность отопительного периода %1 сут, %2</source>
        <translation>value out of range: length of the heating period %1 days, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: режим работы ГВС %1 ч в сутки, %2</source>
        <translation>value out of range: hours of hot-water supply %1 h a day, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: продолжительность работы ГВС в отопительный период %1 сут, %2</source>
        <translation>value out of range: days of hot-water supply in the heating period %1 days, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: продолжительность работы ГВС в летний период при %3 сут в отопительный период (вместе не больше 365) %1 сут, %2</source>
        <translation>value out of range: days of hot-water supply in summer with %3 days in the heating period (at most 365 together) %1 days, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: температура водопроводной воды в отопительный период %1 °C, %2</source>
        <translation>value out of range: tap-water temperature in the heating period %1 °C, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: температура водопроводной воды в летний период %1 °C, %2</source>
        <translation>value out of range: tap-water temperature in summer %1 °C, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: количество людей %1, %2</source>
        <translation>value out of range: number of people %1, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: норма расхода на горячее водоснабжение в сутки %1 л, %2</source>
        <translation>value out of range: daily hot-water norm %1 l, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: норма расхода на горячее водоснабжение в час %1 л, %2</source>
        <translation>value out of range: hourly hot-water norm %1 l, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: время работы вентиляции %1 ч в сутки, %2</source>
        <translation>value out of range: hours of ventilation %1 h a day, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: выходные и праздничные дни отопительного периода %1 сут, %2</source>
        <translation>value out of range: days off in the heating period %1 days, %2</translation>
    </message>
</context>
<context>
    <name>SystemReason</name>
    <message>
        <source>файл или папка не найдены</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>нет прав доступа</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>операция не разрешена</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>на диске нет свободного места</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>превышена дисковая квота</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>файловая система доступна только для чтения</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>это не папка</source>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>это папка</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>слишком длинное имя</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>не хватило памяти</source>
        <translation>Cannot allocate memory</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>открыто слишком много файлов в системе</source>
        <translation>Too many open files in system</translation>
    </message>
    <message>
        <source>системная ошибка (%1)</source>
        <translation>%1</translation>
    </message>
</context>
</TS>
